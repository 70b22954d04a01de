#pragma once
#include <map>
#include <string>
#include <string_view>

namespace engine {

// The run's settings: named texts read from a JSON file of "key": "text"
// pairs (comments allowed), which the command line may override key by key.
// Every error names the file and, where there is one, the key.
class Settings {
public:
    // Reads `path`; shown in errors as `shownAs`. A missing file gives no settings and no error.
    bool Load(const std::string& path, const std::string& shownAs, std::string& error);
    // The same rules on text already read.
    bool Parse(std::string_view text, const std::string& shownAs, std::string& error);
    // "key=value": overrides a key the file defines; anything else is an error.
    bool Override(std::string_view assignment, std::string& error);

    // The value of `key`, or null when no setting has that name.
    const std::string* Find(std::string_view key) const;
    // Reads `key` into `out` as a number within [low, high] (`out` is left as it is
    // when no setting has that name); false, with an error naming the file and the
    // key, when its text is not such a number. For int, float and double.
    template <class T>
    bool Number(std::string_view key, T low, T high, T& out, std::string& error) const;

private:
    std::string file_;
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace engine
