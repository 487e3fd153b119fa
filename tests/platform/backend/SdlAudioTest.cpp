// The window backend's mixer on SDL's silent "dummy" device: the one-shots of a
// source follow its volume while they sound, and stop with it.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/backend/SdlInternal.h"

namespace {

struct Mixer : ::testing::Test {
    rs::sdl::Audio audio;
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        if (!audio.open(RS_SOURCE_DIR "/assets", why)) GTEST_SKIP() << "no dummy audio device: " << why;
    }
    static int volumeOf(int channel) { return Mix_Volume(channel, -1); }
};

TEST_F(Mixer, AOneShotFollowsItsSourcesVolumeWhileItSounds) {
    // The explosion lasts a second: long enough to be still sounding.
    audio.playOneShot("explosion", 0.8f, 7, 1);
    audio.playOneShot("explosion", 0.25f, 9, 0.5f);  // another source, at half its volume of 0.5
    const int bomb = audio.channelOf(7), other = audio.channelOf(9);
    ASSERT_GE(bomb, 0);
    ASSERT_GE(other, 0);
    ASSERT_NE(bomb, other);
    EXPECT_EQ(volumeOf(bomb), 102);
    audio.setSourceVolume(7, 0);
    EXPECT_EQ(volumeOf(bomb), 0) << "a volume of 0 silences the blast still playing";
    EXPECT_EQ(volumeOf(other), 32) << "other sources keep theirs";
    audio.setSourceVolume(9, 1);
    EXPECT_EQ(volumeOf(other), 64) << "its own share stays: half of the source's volume";
}

TEST_F(Mixer, SwitchingASourceOffStopsItsOneShots) {
    audio.playOneShot("explosion", 1, 3, 1);
    audio.playOneShot("explosion", 1, 4, 1);
    const int off = audio.channelOf(3), on = audio.channelOf(4);
    ASSERT_GE(off, 0);
    audio.stopSource(3);
    EXPECT_FALSE(Mix_Playing(off));
    EXPECT_EQ(audio.channelOf(3), -1);
    EXPECT_TRUE(Mix_Playing(on));
}

}  // namespace

namespace {

// Clips are made on a worker: a loop asked for before its clip is made begins once it is.
TEST_F(Mixer, ALoopBeginsOnceItsClipIsMade) {
    audio.startLoop(1, "menumusic", 0.5f);
    audio.waitForClips();
    audio.service();
    EXPECT_TRUE(audio.loopSounding(1));
    audio.setLoopVolume(1, 0.25f);
    audio.stopLoop(1);
    EXPECT_FALSE(audio.loopSounding(1));
    audio.startLoop(2, "no-such-clip", 1);
    audio.service();
    EXPECT_FALSE(audio.loopSounding(2)) << "a clip the catalogue lacks stays silent";
}

}  // namespace
