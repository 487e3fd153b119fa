#pragma once

namespace rs {

// The clocks of the loop. Scaled values stop when timeScale is 0; the
// unscaled ones keep going (UI tweens, replays, --seconds).
struct GameTime {
    static constexpr float kFixedStep = 0.02f;
    static constexpr double kMaxFrame = 0.1;  // a stall slows the game instead of spiralling

    double time = 0;           // scaled seconds since start
    double unscaledTime = 0;
    double fixedTime = 0;      // scaled seconds simulated by physics steps
    float deltaTime = 0;       // scaled length of this frame (the fixed step inside physics hooks)
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = kFixedStep;
    float timeScale = 1;
    long long frameCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace rs
