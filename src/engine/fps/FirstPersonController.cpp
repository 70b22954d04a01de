/*
 * Turns look and run input into body motion once per physics step. FixedUpdate turns body and head
 * first, so that the displacement follows the new heading, then Move adds the vertical speed and
 * drives the CharacterController. The head is looked up anew on each use, and without one the step
 * neither turns nor moves the body. The vertical speed is the state carried from one step to the
 * next.
 */
#include "engine/fps/FirstPersonController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterController.h"

namespace engine {

namespace {
constexpr float kGravity = -9.81f;
}  // namespace

void FirstPersonController::Start() {
    Need<CharacterController>(&gameObject());
    Transform* head = Head();
    if (!head) return;
    // Without this the look targets would start at identity and the first step would turn body and
    // head away from their placed rotations.
    mouseLook.Init(transform(), *head);
}

Transform* FirstPersonController::Head() const {
    GameObject* object = camera.get();
    if (!object) {
        Fault("no camera object for the head");
        return nullptr;
    }
    return &object->transform;
}

void FirstPersonController::FixedUpdate() {
    Transform* head = Head();
    if (!head) return;
    float dt = engine().GetTime().deltaTime;
    mouseLook.LookRotation(transform(), *head, dt);
    Move(Displacement(dt), dt);
}

glm::vec3 FirstPersonController::Displacement(float deltaTime) const {
    glm::vec2 input = RunAxis;
    // Keeps diagonals from being faster: (1, 1) has length 1.41 and becomes (0.71, 0.71), while a
    // partial push such as (0, 0.5) keeps its half speed.
    if (glm::length(input) > 1.0f) input = glm::normalize(input);
    // The body only turns about the vertical axis, so forward and right are level.
    glm::vec3 forward = transform().Forward();
    glm::vec3 right = transform().Right();
    forward.y = 0.0f;
    right.y = 0.0f;
    glm::vec3 motion = forward * input.y + right * input.x;
    float length = glm::length(motion);
    if (length < 1e-6f) return glm::vec3(0.0f);
    if (auto* capsule = gameObject().GetComponent<CharacterController>()) {
        glm::vec3 ground = capsule->GroundNormal();
        // Drops the part of the motion along the ground normal, then restores the length. On a 45
        // degree ramp, (0, 0, 1) against normal (0, 0.71, -0.71) leaves (0, 0.5, 0.5), rescaled to
        // (0, 0.71, 0.71).
        glm::vec3 along = motion - ground * glm::dot(motion, ground);
        if (glm::dot(along, along) > 1e-12f) motion = glm::normalize(along) * length;
    }
    return motion * Speed() * deltaTime;
}

void FirstPersonController::Move(const glm::vec3& displacement, float deltaTime) {
    auto* capsule = gameObject().GetComponent<CharacterController>();
    if (!capsule || deltaTime <= 0.0f) return;
    // The ground push replaces the speed, so nothing builds up while standing; in the air, the
    // default multiplier and a 0.02 s step add about -0.39 each step.
    if (capsule->IsGrounded()) fallSpeed_ = -stickToGroundForce;
    else fallSpeed_ += kGravity * gravityMultiplier * deltaTime;
    capsule->Move(displacement + glm::vec3(0.0f, fallSpeed_ * deltaTime, 0.0f));
}

void FirstPersonController::mouseReset() {
    Transform* head = Head();
    if (!head) return;
    mouseLook.Init(transform(), *head);
}

void FirstPersonController::AimAt(const glm::vec3& point) {
    Transform* head = Head();
    if (!head) return;
    glm::vec3 to = point - head->Position();
    float flat = std::sqrt(to.x * to.x + to.z * to.z);
    float yaw = glm::degrees(std::atan2(to.x, to.z));
    float pitch = glm::degrees(std::atan2(to.y, flat));
    transform().localRotation = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    // Pitch is negated because a positive turn about +X tips +Z downwards.
    head->localRotation = glm::angleAxis(glm::radians(-pitch), glm::vec3(1, 0, 0));
    // With the old targets kept, the next look step would turn back to the earlier view.
    mouseReset();
}

void FirstPersonController::TeleportTo(const glm::vec3& point) {
    // Speed gathered in a fall must not carry over to the new place.
    fallSpeed_ = 0.0f;
    if (auto* capsule = gameObject().GetComponent<CharacterController>()) capsule->Teleport(point);
    else transform().SetPosition(point);
}

void RegisterFirstPersonTypes(Registry& registry) {
    registry.Add<FirstPersonController>("FirstPersonController")
        .Field("camera", &FirstPersonController::camera)
        .Field("walkSpeed", &FirstPersonController::walkSpeed)
        .Field("runSpeed", &FirstPersonController::runSpeed)
        .Field("isWalking", &FirstPersonController::isWalking)
        .Field("stickToGroundForce", &FirstPersonController::stickToGroundForce)
        .Field("gravityMultiplier", &FirstPersonController::gravityMultiplier)
        .Field("mouseLook", &FirstPersonController::mouseLook);
}

}  // namespace engine
