#pragma once

namespace engine {

class Engine;
struct Prototype;

// An engine service that takes part in the frame at fixed points (physics,
// navigation, animation, audio, rendering). Systems run in the order added.
class System {
public:
    virtual ~System() = default;
    virtual void OnInput(Engine&) {}                 // after scene operations, before the frame step
    virtual void OnPhysics(Engine&, float /*dt*/) {}  // after routines; dt is scaled game time
    virtual void OnLate(Engine&, float /*dt*/) {}     // animation, audio, followers
    virtual void OnRender(Engine&) {}                 // window only
    virtual void OnEndFrame(Engine&) {}               // after removals
    // A scene's objects were created (the templates its fields name are read by then).
    virtual void OnSceneLoaded(Engine&, const Prototype&) {}
};

}  // namespace engine
