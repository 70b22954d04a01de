#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Component;

// Coroutine frames of routines (see RoutineScheduler): taken from the owner's engine.
void* AllocateRoutineFrame(std::size_t size, Component* owner);
void FreeRoutineFrame(void* frame);

// A timed routine: a coroutine owned by the component that starts it.
//   Routine Door::Open(float seg) { co_await Wait(seg); ... }
// It runs at once up to its first wait, then resumes in later frames; it is
// dropped, never to resume, when its owner's object is deactivated or removed.
class Routine {
public:
    struct promise_type {
        Component* owner = nullptr;
        // A component's routine (a member function, or one whose first argument is the
        // component) gets its frame from the component's engine; any other from the heap.
        template <class... Args>
        static void* operator new(std::size_t size, Component& component, Args&&...) {
            return AllocateRoutineFrame(size, &component);
        }
        static void* operator new(std::size_t size) { return AllocateRoutineFrame(size, nullptr); }
        static void operator delete(void* frame, std::size_t) { FreeRoutineFrame(frame); }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine();

    // Hands the coroutine over to be run; the Routine is empty afterwards.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// What a suspended routine waits for.
struct WaitCondition {
    double seconds = 0.0;       // game seconds to wait; <= 0 still means a later frame
    bool frameOnly = false;     // wait exactly one frame, whatever the time scale
};

// Awaitable returned by Component::Wait and Component::NextFrame.
struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
