// Calling a component's operation by the names content binds buttons with.
#include <gtest/gtest.h>

#include "engine/core/CallOperation.h"
#include "support/Probe.h"
#include "support/TestWorld.h"

namespace {

// Sets up a small world of probes, calls operations by name from one object on another, and checks
// both the change on the target and the one fault that each failed call records.
TEST(CallOperation, RunsTheNamedOperationOrReportsWhatIsMissing) {
    test::TestWorld w({{"Main", R"({"objects": [
        {"name": "Caller", "components": [{"type": "Probe"}]},
        {"name": "Target", "components": [{"type": "Probe"}]},
        {"name": "Bare"}]})"}},
                      {}, test::RegisterProbe);
    w.Start();
    auto& caller = *w.Find("Caller")->GetComponent<test::Probe>();
    auto& target = *w.Find("Target")->GetComponent<test::Probe>();
    // Add with 5 and then Bump bring the target to 6, while the caller stays at 0: it is passed
    // only as the one a fault names.
    EXPECT_TRUE(engine::CallOperation(caller, *w.Find("Target"), "Probe", "Add", 5));
    EXPECT_TRUE(engine::CallOperation(caller, *w.Find("Target"), "Probe", "Bump"));
    EXPECT_EQ(target.count, 6);
    EXPECT_EQ(caller.count, 0);
    const struct {
        const char* object;
        const char* type;
        const char* operation;
        const char* fault;
    } missing[] = {{"Bare", "Probe", "Bump", "Probe on Caller: object Bare has no Probe"},
                   {"Target", "Probe", "Jump", "Probe on Caller: Probe has no operation 'Jump'"},
                   {"Target", "Nothing", "Bump", "Probe on Caller: Nothing has no operation 'Bump'"}};
    // The type nobody registered is reported as lacking the operation, not as missing from the
    // object. Each full text must turn up exactly once.
    for (const auto& m : missing) {
        EXPECT_FALSE(engine::CallOperation(caller, *w.Find(m.object), m.type, m.operation)) << m.fault;
        EXPECT_EQ(w.Count("fault", {{"text", m.fault}}), 1u) << m.fault;
    }
    // Still 6, so none of the failed calls reached the target.
    EXPECT_EQ(target.count, 6);
}

}  // namespace
