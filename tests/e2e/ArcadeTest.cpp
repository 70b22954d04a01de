// The building with the real content, headless: a player walks it from the
// start through every door and up the stairs with the joystick and the look
// field alone, and Mireva, once she has seen the player in the ground floor's
// stairwell, follows them up the stairs and catches them on the upper floor.
#include <gtest/gtest.h>

#include "app/Session.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/fps/FirstPersonController.h"
#include "world/Eventos.h"
#include "player/PlayerRC.h"
#include "world/Inventario.h"

namespace {

class Arcade : public ::testing::Test {
protected:
    void Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--headless", "--seed", "1", "--level", "Arcade"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::string error;
        auto options = CommandLine::Parse(args, error);
        ASSERT_TRUE(options) << error;
        session_ = std::make_unique<Session>(*options);
        ASSERT_TRUE(session_->Ok());
        E().GetTrace().KeepInMemory(true);
        while (E().GetTime().time < 3.1) session_->Frame();
        ASSERT_TRUE(E().FindWithTag("Player")) << "the level start puts the player into play at 3 s";
    }
    engine::Engine& E() { return session_->GetEngine(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session_->Frame();
    }
    glm::vec3 PlayerAt() { return E().FindWithTag("Player")->transform.Position(); }
    std::vector<nlohmann::json> Events(const std::string& kind) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : session_->GetEngine().GetTrace().Events())
            if (e["kind"] == kind) out.push_back(e);
        return out;
    }
    static std::string Door(int n) { return std::string("Puerta_") + (n < 10 ? "0" : "") + std::to_string(n); }
    // What unlocks each door in the story (the key, the button, her return) stands in here.
    void OpenEveryDoor() {
        for (int n = 1; n <= 11; ++n) {
            engine::GameObject* door = E().FindByName(Door(n));
            ASSERT_TRUE(door) << Door(n);
            door->GetComponent<engine::Animator>()->SetBool("Abrir", true);
        }
    }

    // As a player does before she comes: the key out of its drawer (or off its shelf) in the
    // office, then door 01 opened with it from the hall, the way to the stairwell on her round.
    void TakeTheKeyAndOpenDoor01() {
        engine::GameObject& player = *E().FindWithTag("Player");
        auto& body = *player.GetComponent<engine::FirstPersonController>();
        auto& action = *player.GetComponent<mireva::PlayerRC>();
        engine::GameObject& camera = *action.fpsCam.get();
        glm::vec3 look = camera.transform.Forward();  // the view is turned back to it at the end
        engine::GameObject* key = E().FindByName("Llave");
        ASSERT_TRUE(key);
        engine::GameObject* drawer = key->Parent()->Name().rfind("Cajon", 0) == 0 ? key->Parent() : nullptr;
        glm::vec3 front = drawer ? drawer->transform.Position() + drawer->transform.Forward() * 0.9f
                                 : key->transform.Position() + glm::vec3(0.0f, 0.0f, -0.75f);
        body.TeleportTo({front.x, 0.0f, front.z});
        Frames(20);
        if (drawer) {
            body.AimAt(drawer->transform.Position());
            action.Accion();
            Frames(60);
        }
        body.AimAt(key->transform.Position());
        action.Accion();
        ASSERT_TRUE(E().FindWithTag("Master")->GetComponent<mireva::Inventario>()->llave) << "took " << action.nombreObj;
        body.TeleportTo(E().FindByName("FrentePuerta01")->transform.Position());
        Frames(20);
        body.AimAt(E().FindByName("Puerta_01")->transform.Position() + glm::vec3(0.0f, 1.0f, -0.6f));
        action.Accion();
        Frames(90);
        ASSERT_EQ(Events("door").size(), 1u);
        EXPECT_EQ(Events("door")[0]["name"], "Puerta_01");
        EXPECT_EQ(Events("door")[0]["action"], "open");
        body.AimAt(camera.transform.Position() + look);
    }

    std::unique_ptr<Session> session_;
};

TEST_F(Arcade, APlayerWalksFromTheStartThroughEveryDoorAndUpTheStairs) {
    Start({"--scenario", std::string(MIREVA_DEFAULT_CONTENT_DIR) + "/scenarios/arcade_walk.scenario"});
    OpenEveryDoor();
    // The walk tries the building's ways, not the story: "ETR5" would shut doors 04 and 05 behind it.
    E().FindByName("Zonas")->SetActive(false);
    // Each door's opening: its middle, and the way across it (the hinge's own axes).
    struct Opening {
        glm::vec3 middle, across;
        bool before = false, after = false;
    };
    std::vector<Opening> openings;
    for (int n = 1; n <= 11; ++n) {
        engine::GameObject* hinge = E().FindByName(Door(n))->Parent();
        glm::vec3 jambs = hinge->FindChild("Jamba1")->transform.Position() + hinge->FindChild("Jamba2")->transform.Position();
        openings.push_back({glm::vec3(jambs.x / 2, hinge->transform.Position().y, jambs.z / 2), hinge->transform.Forward()});
    }
    float highest = 0.0f;
    while (!session_->Finished()) {
        session_->Frame();
        glm::vec3 at = PlayerAt();
        highest = std::max(highest, at.y);
        for (Opening& o : openings) {
            glm::vec3 off = at - o.middle;
            if (glm::length(glm::vec2(off.x, off.z)) > 1.5f || std::abs(off.y) > 1.0f) continue;
            (glm::dot(off, o.across) < -0.5f ? o.before : o.after) |= std::abs(glm::dot(off, o.across)) > 0.5f;
        }
    }
    for (int n = 1; n <= 11; ++n)
        EXPECT_TRUE(openings[n - 1].before && openings[n - 1].after) << "through " << Door(n);
    EXPECT_GT(highest, 3.5f) << "up the stairs to the upper floor";
    glm::vec3 end = PlayerAt();
    EXPECT_NEAR(end.x, -8.5f, 0.3f);
    EXPECT_NEAR(end.y, 3.6f, 0.1f);
    EXPECT_NEAR(end.z, 0.6f, 0.3f) << "the walk ends in the classroom, where it was meant to";
    EXPECT_TRUE(Events("fault").empty()) << Events("fault").front().dump();
}

// "ETR5" shuts doors 04 and 05 for good at the first entry, and their blocks stay after
// her return: no heart lies in the two rooms behind them, so all 54 can be taken.
TEST_F(Arcade, NoHeartLiesBehindTheDoorsTheLastZoneShuts) {
    Start();
    E().FindWithTag("Master")->GetComponent<mireva::Eventos>()->InvocarCorazones();
    Frames(1);
    std::vector<engine::GameObject*> hearts;
    for (engine::GameObject* o : E().AllObjects())
        if (o->Name().rfind("Corazon", 0) == 0 && o->Name() != "CorazonesOBJ") hearts.push_back(o);
    EXPECT_GE(hearts.size(), 54u);
    for (engine::GameObject* heart : hearts) {
        glm::vec3 p = heart->transform.Position();
        bool northRooms = p.y > 3.6f && p.x > -14.0f && p.x < 8.0f && p.z > 6.0f && p.z < 14.0f;
        EXPECT_FALSE(northRooms) << heart->Name() << " behind doors 04 and 05";
    }
}

TEST_F(Arcade, MirevaSeesThePlayerInTheStairwellAndFollowsThemUpToTheUpperFloor) {
    Start();
    auto* body = E().FindWithTag("Player")->GetComponent<engine::FirstPersonController>();
    body->TeleportTo({12.8f, 0.0f, -1.2f});  // at the foot of the stairs, facing up them
    ASSERT_TRUE(E().Instantiate(engine::TemplateRef{"Mireva"}, {6.5f, 0.0f, -1.5f}, glm::quat(1, 0, 0, 0)));
    Frames(2);
    ASSERT_EQ(Events("mireva_sighting").size(), 1u) << "she sees the player across the stairwell";
    E().GetInput().SetMoveAxis({0.0f, 1.0f});
    float highest = 0.0f;
    for (int i = 0; i < 8 * 60 && Events("kill").empty(); ++i) {
        session_->Frame();
        highest = std::max(highest, E().FindWithTag("Conejo")->transform.Position().y);
    }
    ASSERT_EQ(Events("kill").size(), 1u);
    EXPECT_GT(PlayerAt().y, 3.5f) << "caught on the upper floor";
    // She runs faster than the player walks, so she catches them at the top, from the flight's upper half.
    EXPECT_GT(highest, 1.8f) << "she came up the stairs after the player";
    EXPECT_TRUE(Events("fault").empty()) << Events("fault").front().dump();
}

TEST_F(Arcade, MirevaWalksTheGroundFloorLoopThenTheUpperFloorLoopAndBack) {
    Start({"--set", "adverts=none"});  // nobody here closes the advert the key asks for
    TakeTheKeyAndOpenDoor01();
    E().FindWithTag("Player")->GetComponent<engine::FirstPersonController>()->TeleportTo({0.0f, 0.0f, -20.0f});
    engine::GameObject* lugar = E().FindByName("LugarMireva");
    ASSERT_TRUE(lugar);
    ASSERT_TRUE(E().Instantiate(engine::TemplateRef{"Mireva"}, lugar->transform.Position(), lugar->transform.Rotation()));
    Frames(240 * 60);
    std::vector<std::string> targets;
    for (const auto& e : Events("mireva_state"))
        if (e["state"] == "patrolling" && (targets.empty() || targets.back() != e["target"].get<std::string>()))
            targets.push_back(e["target"]);
    const std::vector<std::string> route = {"PP2", "PP3", "PP4",  "PP5",  "PP6",  "PP7",  "PP8", "PP9",
                                            "PP10", "PP11", "PP12", "PP13", "PP14", "PP2", "PP3"};
    ASSERT_GE(targets.size(), route.size());
    for (size_t i = 0; i < route.size(); ++i) EXPECT_EQ(targets[i], route[i]) << "leg " << i;
    EXPECT_TRUE(Events("kill").empty());
    EXPECT_TRUE(Events("fault").empty()) << Events("fault").front().dump();
}

// Door 01 shut (the key not yet used), her round stops at it: she never sets foot in the stairwell.
TEST_F(Arcade, MirevaNeverPassesDoor01WhileItIsShut) {
    Start();
    E().FindWithTag("Player")->GetComponent<engine::FirstPersonController>()->TeleportTo({0.0f, 0.0f, -20.0f});
    engine::GameObject* lugar = E().FindByName("LugarMireva");
    ASSERT_TRUE(lugar);
    engine::GameObject* her = E().Instantiate(engine::TemplateRef{"Mireva"}, lugar->transform.Position(), lugar->transform.Rotation());
    ASSERT_TRUE(her);
    float farthestEast = -100.0f;
    for (int i = 0; i < 90 * 60; ++i) {
        session_->Frame();
        farthestEast = std::max(farthestEast, her->transform.Position().x);
    }
    EXPECT_LT(farthestEast, 2.0f) << "the wall with door 01 stands at x 2";
    bool towardsDoor01 = false;
    for (const auto& e : Events("mireva_state")) towardsDoor01 |= e["state"] == "patrolling" && e["target"] == "PP6";
    EXPECT_TRUE(towardsDoor01) << "she was on her way to the stairwell";
    EXPECT_TRUE(Events("fault").empty()) << Events("fault").front().dump();
}

// Fairness, with the content's values (her reach 7, her run 4 against the
// player's walk 3, the kill at 3): seen through the upper corridor's mouth
// 5.5 units away, a player who walks off is caught within seconds; one who
// lays a mine on the floor ahead as they go gets her stunned on it and away.
TEST_F(Arcade, SeenAtACornerACarelessPlayerIsCaughtAndOneWhoLaysAMineGetsAway) {
    for (bool mine : {false, true}) {
        Start({"--set", "adverts=none"});
        TakeTheKeyAndOpenDoor01();  // her round goes on down the stairs once she has lost the player
        E().FindWithTag("Player")->GetComponent<engine::FirstPersonController>()->TeleportTo({5.5f, 3.6f, 4.6f});
        E().Remove(E().FindWithTag("Arcades"));  // the broken machines the corridor's zone clears
        E().GetInput().AddLook({-45.0f, 0.0f});  // face west, down the corridor
        Frames(1);
        if (mine) {
            E().FindWithTag("Master")->GetComponent<mireva::Inventario>()->SetItems(mireva::Inventario::kTalisman);
            E().GetInput().AddLook({0.0f, -19.0f});  // the floor two steps ahead
        }
        ASSERT_TRUE(E().Instantiate(engine::TemplateRef{"Mireva"}, {11.0f, 3.6f, 4.5f}, glm::quat(1, 0, 0, 0)));
        Frames(2);
        ASSERT_EQ(Events("mireva_sighting").size(), 1u) << "she sees the player through the doorway";
        E().GetInput().SetMoveAxis({0.0f, 1.0f});
        if (mine) {
            Frames(1);
            E().GetInput().PressButton("talisman");
        }
        Frames(15 * 60);
        if (mine) {
            EXPECT_EQ(Events("mine_exploded").size(), 1u);
            EXPECT_TRUE(Events("kill").empty()) << "stunned on the mine, she loses the player";
        } else {
            ASSERT_EQ(Events("kill").size(), 1u);
            EXPECT_LT(double(Events("kill")[0]["t"]) - double(Events("mireva_sighting")[0]["t"]), 7.0)
                << "the walk cannot outrun her run";
        }
        EXPECT_TRUE(Events("fault").empty()) << Events("fault").front().dump();
    }
}

}  // namespace
