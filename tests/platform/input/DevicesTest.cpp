// The devices keep a tap shorter than a frame for the next frame to see, and
// let go at once of what a frame has already seen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Devices.h"

using rs::Devices;

TEST(Devices, ATapBetweenTwoFramesReadsDownForOneFrame) {
    struct Case {
        std::string path;
        float value;
    } cases[] = {{"<Keyboard>/space", 1}, {"<Gamepad>/buttonSouth", 1}, {"<Gamepad>/leftTrigger", 0.8f},
                 {"<Gamepad>/leftStick/x", -0.7f}, {"<Touch>/3/press", 1}, {"<Pointer>/press", 1}, {"jump", 1}};
    for (const Case& c : cases) {
        Devices d;
        std::vector<std::pair<std::string, float>> heard;
        d.setListener([&](const std::string& p, float v) { heard.emplace_back(p, v); });
        d.set(c.path, c.value);
        d.set(c.path, 0);
        EXPECT_EQ(d.value(c.path), c.value) << c.path << ": the coming frame sees the press";
        d.frameDone();
        EXPECT_EQ(d.value(c.path), 0) << c.path << ": and the one after it the release";
        ASSERT_EQ(heard.size(), 2u) << c.path;
        EXPECT_EQ(heard[1].second, 0) << "the release is heard when it happens";
    }
}

TEST(Devices, WhatAFrameHasSeenIsLetGoAtOnce) {
    Devices d;
    d.press("<Keyboard>/a");
    d.frameDone();
    d.release("<Keyboard>/a");
    EXPECT_EQ(d.value("<Keyboard>/a"), 0);

    // Down, up and down again before a frame: simply held.
    d.press("<Keyboard>/b");
    d.release("<Keyboard>/b");
    d.press("<Keyboard>/b");
    d.frameDone();
    EXPECT_TRUE(d.pressed("<Keyboard>/b"));

    // A drop (the window lost its focus) does not wait for a frame.
    d.press("<Keyboard>/c");
    d.drop("<Keyboard>/c");
    EXPECT_EQ(d.value("<Keyboard>/c"), 0);
    d.frameDone();
    EXPECT_EQ(d.value("<Keyboard>/c"), 0);

    // Only a held control can be taken; a taken one is free again once let go.
    d.consume("<Keyboard>/z");
    EXPECT_FALSE(d.consumed("<Keyboard>/z"));
    d.press("<Keyboard>/z");
    d.consume("<Keyboard>/z");
    d.release("<Keyboard>/z");
    EXPECT_TRUE(d.consumed("<Keyboard>/z")) << "until the frame has seen it";
    d.frameDone();
    EXPECT_FALSE(d.consumed("<Keyboard>/z"));
}

// Readers that run every frame read by number and skip a frame in which nothing they read
// changed: the numbers stay, and every change of a value or a taken press counts, per device.
TEST(Devices, ChangesAreCountedPerDevice) {
    Devices d;
    const rs::ControlId space = d.id("<Keyboard>/space"), south = d.id("<Gamepad>/buttonSouth"), jump = d.id("jump");
    EXPECT_EQ(d.id("<Keyboard>/space"), space);
    EXPECT_EQ(d.find("<Keyboard>/enter"), rs::kNoControl) << "a path never used has no number";
    EXPECT_EQ(d.deviceOf(d.id("<Keyboard>/a")), d.deviceOf(space));
    EXPECT_NE(d.deviceOf(south), d.deviceOf(space));
    EXPECT_NE(d.deviceOf(jump), d.deviceOf(space)) << "the virtual controls are a device of their own";

    const uint64_t start = d.revision();
    d.set(south, 1);
    EXPECT_GT(d.deviceRevision(d.deviceOf(south)), start);
    EXPECT_LE(d.deviceRevision(d.deviceOf(space)), start) << "the keyboard did not change";
    const uint64_t pressed = d.revision();
    d.set(south, 1);
    EXPECT_EQ(d.revision(), pressed) << "the same value again is no change";
    d.consume(south);
    EXPECT_GT(d.revision(), pressed) << "a taken press reads 0 from now on: a change";
    EXPECT_EQ(d.value(south), 1);
    EXPECT_TRUE(d.consumed(south));
}
