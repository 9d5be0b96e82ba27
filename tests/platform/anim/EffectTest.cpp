// Particle systems and frame clips: durations, endless runs, play-once callbacks.
#include "AnimFixture.h"
#include "platform/anim/Particle.h"

using namespace pf;

TEST_F(AnimTest, AParticleSystemRunsForItsFileDurationOrEndlessly) {
    // Both systems come from the same file, so the duration set on the second is their only
    // difference.
    auto p = ParticleSystem::create("lizi/sparks.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getDuration(), 0.75);
    auto endless = ParticleSystem::create("lizi/sparks.plist");
    // Replaces the 0.75 s read from the file for this one system.
    endless->setDuration(kParticleDurationInfinity);
    dir().getRunningScene()->addChild(p);
    dir().getRunningScene()->addChild(endless);
    dir().setTimeScale(1.5);
    dir().runFor(0.45, 0.05);  // 0.675 s of effect time
    EXPECT_TRUE(p->isActive());
    // Ten frames of 0.05 s at scale 1.5 make 0.75 s of effect time, exactly the duration, so
    // reaching the end is enough to stop.
    dir().runFor(0.05, 0.05);
    EXPECT_FALSE(p->isActive());
    EXPECT_EQ(p->getParent(), dir().getRunningScene().get());  // stays until removed
    dir().runFor(100, 1);
    EXPECT_TRUE(endless->isActive());

    EXPECT_EQ(ParticleSystem::create("lizi/none.plist"), nullptr);
    EXPECT_EQ(animLastError(), "particle file \"lizi/none.plist\" not found");
    // The message is written again in place, whole, however long the last one was.
    setAnimLastError("an earlier, much longer message that the next one must not leave a tail of");
    EXPECT_EQ(ParticleSystem::create("lizi/none.plist"), nullptr);
    EXPECT_EQ(animLastError(), "particle file \"lizi/none.plist\" not found");
    EXPECT_EQ(ParticleSystem::create("no_duration.plist"), nullptr);
    EXPECT_NE(animLastError().find("no duration"), std::string::npos);
}

// The clip lasts 0.4 s: its end is still ahead after 0.35 s and is reached by the next 0.05 s
// frame.
TEST_F(AnimTest, AFrameClipPlayedOnceCallsBackAtItsEndButNotWhenStopped) {
    auto clip = FrameClip::create("clip_demo.json");
    ASSERT_NE(clip, nullptr);
    dir().getRunningScene()->addChild(clip);
    int ends = 0;
    clip->playOnce([&] { ++ends; });
    dir().runFor(0.35, 0.05);
    EXPECT_EQ(ends, 0);
    dir().runFor(0.05, 0.05);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(clip->isPlaying());

    clip->playOnce([&] { ++ends; });
    // Halfway through the second run. Stopping here must drop the callback, so the further second
    // leaves the count at 1.
    dir().runFor(0.2, 0.05);
    clip->stop();
    dir().runFor(1, 0.05);
    EXPECT_EQ(ends, 1);

    clip->play(true);
    // Ten seconds are 25 lengths of the clip, so only a looping one is still playing.
    dir().runFor(10, 0.1);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_EQ(FrameClip::create("nowhere.json"), nullptr);
}
