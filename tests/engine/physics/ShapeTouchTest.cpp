// Touching answered from the shapes' cores and margins: the same answer as
// Bullet's exact test wherever it answers at all, over many placements.
#include <gtest/gtest.h>

#include <random>

#include "engine/physics/ShapeTouch.h"

namespace {

using engine::Touch;

// Collects one fact from Bullet's contact points: whether any lies at a negative distance. Points
// reported with a gap still open do not count as touching.
struct NegativeContact : btCollisionWorld::ContactResultCallback {
    bool found = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Called once for each contact point, so an earlier hit has to survive a later point that
        // is apart.
        found = found || cp.getDistance() < 0.0f;
        return 0;
    }
};

TEST(ShapeTouch, AnswersAsBulletsExactTestWhereverItAnswers) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    // The objects are not added to this world. contactPairTest takes them directly and needs only
    // its dispatcher.
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btSphereShape sphere(0.7f), bigSphere(3.0f);
    btCapsuleShape capsule(0.4f, 1.0f);
    btBoxShape box(btVector3(1.5f, 0.5f, 0.8f));
    btCollisionShape* shapes[] = {&sphere, &bigSphere, &capsule, &box};
    const char* names[] = {"sphere", "big sphere", "capsule", "box"};

    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-3.5f, 3.5f), turn(-3.2f, 3.2f);
    auto pose = [&] {
        btQuaternion rotation;
        rotation.setEulerZYX(turn(random), turn(random), turn(random));
        return btTransform(rotation, btVector3(place(random), place(random), place(random)));
    };
    int answered = 0, touching = 0, asked = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        size_t i = random() % 4, j = random() % 4;
        // Leaves before any pose is drawn. Two of the sixteen pairings are skipped, so about 3500
        // of the 4000 trials go on.
        if (shapes[i] == &box && shapes[j] == &box) continue;  // never answered
        if (shapes[i] == &capsule && shapes[j] == &capsule) continue;
        btCollisionObject a, b;
        a.setCollisionShape(shapes[i]);
        b.setCollisionShape(shapes[j]);
        a.setWorldTransform(pose());
        b.setWorldTransform(pose());
        NegativeContact exact;
        world.contactPairTest(&a, &b, exact);
        Touch quick = engine::ShapesTouch(*shapes[i], a.getWorldTransform(), *shapes[j], b.getWorldTransform());
        // Ask is no answer, so it is counted and not compared.
        if (quick == Touch::Ask) {
            ++asked;
            continue;
        }
        ++answered;
        touching += quick == Touch::Yes;
        EXPECT_EQ(quick == Touch::Yes, exact.found) << names[i] << " and " << names[j] << ", trial " << trial;
    }
    // These limits stop the test from passing on one-sided or missing answers. With 3400 answered,
    // touching must lie between 340 and 3060 and asked below 170.
    EXPECT_GT(touching, answered / 10) << "both answers come up";
    EXPECT_LT(touching, answered * 9 / 10);
    EXPECT_LT(asked, answered / 20) << "only placements near touching are left to Bullet";
}

}  // namespace
