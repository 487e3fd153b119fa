#pragma once
// Arena locks: the ball entering shuts two doors behind it, once per scene
// load. `blockins` opens them again after `mydealy` seconds and puts its bomb
// dropper `bombstop` to sleep as it shuts; `blockins1` stays shut until its
// `myfuction` is called (by the bomb dropper's defeat).
//
// Includes the doors: keep this header and its includers free of <fcntl.h>.

#include "mechanisms/Doors.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Family.h"

struct LockRow {};

class ArenaLock : public rs::Behaviour {
public:
    using Row = LockRow;

    rs::Ref<Door> myopenscript1, myopenscript2;
    bool fristtime = false;  // has shut (or, for blockins1, been opened): never shuts again

    void reflect(rs::Reflect& r) override;
    void onTriggerEnter(rs::Entity& other) override;

protected:
    explicit ArenaLock(const LockRow&) {}
    void setDoors(int isopen);
    // Runs as the lock shuts, before its doors are told.
    virtual void shutting() {}
};

class blockins final : public rs::Member<ArenaLock, blockins> {
public:
    int32_t mydealy = 0;  // whole seconds shut
    rs::Ref<rs::Entity> bombstop;

    void reflect(rs::Reflect& r) override;

protected:
    void shutting() override;

private:
    rs::Sequence DelaySomething1();
};

class blockins1 final : public rs::Member<ArenaLock, blockins1> {
public:
    void reflect(rs::Reflect& r) override;
    // Opens both doors; an arena opened before the ball came never shuts on it afterwards.
    void myfuction();
};

extern const rs::Family<ArenaLock> arenaLocks;
