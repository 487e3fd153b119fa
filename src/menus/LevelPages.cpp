/*
 * Runs the paged level menu, the pause panel and the scene changes. The current page lives in the
 * progress store; `levelselection` is a copy refreshed on each physics step, which the paging
 * methods test before they write the next page back. Page c is shown by panel c - 1. Pausing stops
 * time through a delayed sequence, which a counter can invalidate.
 */
#include "menus/LevelPages.h"

#include "platform/audio/Audio.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/store/ProgressStore.h"
#include "play/Keys.h"
#include "play/Scenes.h"
#include "play/Tags.h"

namespace {
constexpr const char* kPanelNames[UIManager::kPanels] = {"lm11", "lm22", "lm33", "lm44", "lm55",
                                                         "lm66", "lm77", "lm88", "lm99"};
}  // namespace

void UIManager::reflect(rs::Reflect& r) {
    for (int i = 0; i < kPanels; ++i) r(kPanelNames[i], panels[i]);
    r("levelselection", levelselection)("f1", f1)("f2", f2)("o1", o1)("o2", o2);
    r("mysoundobject", mysoundobject)("musicmute", musicmute)("pausebutton", pausebutton);
    r("fristpage", fristpage)("samelevel", samelevel)("level1", level1);
    r.op("mynewforward", &UIManager::mynewforward)
        .op("mynewbackword", &UIManager::mynewbackword)
        .op("pauseit", &UIManager::pauseit)
        .op("resumit", &UIManager::resumit)
        .op("tomainmune", &UIManager::tomainmune)
        .op("restart", &UIManager::restart)
        .op("mylevel1", &UIManager::mylevel1)
        .op("mybacknew", &UIManager::mybacknew)
        .op("myads", &UIManager::myads);
}

void UIManager::onStart() {
    if (auto* audio = game().system<rs::AudioSystem>()) audio->setPaused(false);
    rs::ProgressStore& s = store();
    // A fresh store opens on the first page.
    if (s.get(keys::tarnel) == 0) {
        s.set(keys::levelselection, kFirstPage);
        s.set(keys::tarnel, 1);
    }
    endLevelTracks();

    // Read only after the fresh-store branch, so a first visit already sees the page written
    // there.
    levelselection = s.get(keys::levelselection);
    if (levelselection >= kFirstPage && levelselection <= kLastPage) {
        const int shown = levelselection - 1;
        // Every panel gets an explicit order, in or out, so the layout does not depend on how the
        // scene left them.
        for (int n = 1; n <= kPanels; ++n) n == shown ? moveIn(n) : moveOut(n);
    }

    o1.reset(findTagged(tags::page1));
    o2.reset(findTagged(tags::page2));
    show(o1, false);
    show(o2, false);
}

void UIManager::onPhysicsStep() {
    levelselection = store().get(keys::levelselection);
    musicmute = mirrorMusicMute(mysoundobject);
}

// An empty panel reference is skipped here and in the two methods below, so paging still updates
// the store when a panel is absent.
void UIManager::moveIn(int number) {
    if (rs::UiTween* t = panel(number).get()) t->moveIn();
}

void UIManager::moveOut(int number) {
    if (rs::UiTween* t = panel(number).get()) t->moveOut();
}

void UIManager::bringIn(int number) {
    if (rs::UiTween* t = panel(number).get()) {
        t->moveIn();
        t->scaleIn();
    }
}

// Only the key changes here; the field follows at the next physics step, so two presses
// within one step advance a single page.
void UIManager::mynewforward() {
    const int c = levelselection;
    // The upper limit is one short of the last page because c + 1 is stored below. From page 4,
    // panel 3 moves out, panel 4 comes in and 5 is stored.
    if (c < kFirstPage || c > kLastPage - 1) return;
    if (c == kFirstPage) show(f2, true);
    moveOut(c - 1);
    bringIn(c);
    store().set(keys::levelselection, c + 1);
    // Arriving on the last page hides `f1`; mynewbackword shows it again on leaving that page.
    if (c == kLastPage - 1) show(f1, false);
    run(flash());
}

void UIManager::mynewbackword() {
    const int c = levelselection;
    if (c < kFirstPage + 1 || c > kLastPage) return;
    if (c == kFirstPage + 1 || c == kLastPage - 1) show(f2, true);
    moveOut(c - 1);
    bringIn(c - 2);
    store().set(keys::levelselection, c - 1);
    if (c == kLastPage) show(f1, true);
    run(flash());
}

rs::Sequence UIManager::flash() {
    show(o1, true);
    show(o2, true);
    co_await wait(0.7);
    show(o1, false);
    show(o2, false);
}

void UIManager::pauseit() {
    moveIn(1);
    run(pauseAfterDelay(++pauseRequests_));
    show(pausebutton, false);
}

rs::Sequence UIManager::pauseAfterDelay(int request) {
    co_await wait(0.5);
    // Both pauseit and resumit raise the counter, so only the latest request may stop time. If
    // request 1 is resumed within the half second, the counter is 2 and the late freeze is
    // dropped.
    if (request == pauseRequests_) game().setTimeScale(0);
}

void UIManager::resumit() {
    ++pauseRequests_;
    moveOut(1);
    game().setTimeScale(1);
    show(pausebutton, true);
}

// Every scene change runs the next scene at full speed, even when asked from the pause.
void UIManager::loadNamed(const std::string& scene, const char* field) {
    // Returning before the time scale is touched leaves a paused game paused when the field is
    // empty.
    if (scene.empty()) {
        game().log().error("UIManager on '" + entity().id() + "': " + field + " names no scene");
        return;
    }
    game().setTimeScale(1);
    load(scene);
}

void UIManager::tomainmune() { loadNamed(fristpage, "fristpage"); }
void UIManager::restart() { loadNamed(samelevel, "samelevel"); }
void UIManager::mylevel1() { loadNamed(level1, "level1"); }
// The target is a constant and not a scene field, so this skips loadNamed's empty check but must
// restore the time scale itself.
void UIManager::mybacknew() {
    game().setTimeScale(1);
    load(scenes::characterSelection);
}
