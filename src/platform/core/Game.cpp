/*
 * Drives the game one frame at a time: start hooks, fixed physics steps, frame hooks, sequences,
 * late system work, then an end of frame that destroys, deletes, loads and saves. New entities
 * come in through makeLive, which lists their behaviours and activates them, while onStart waits
 * in pendingStarts_ for runStarts. Destruction has stages: destroy marks and queues, destroyNow
 * runs the hooks and ends the lives, and collectGarbage deletes once the lists of plain pointers
 * have let go.
 */
#include "platform/core/Game.h"

#include <algorithm>

#include "platform/backend/Backend.h"
#include "platform/core/Behaviour.h"
#include "platform/data/Content.h"
#include "platform/store/ProgressStore.h"

namespace rs {

Game::Game(Backend& backend, ProgressStore& store, const Registry& registry, GameConfig config)
    : backend_(backend), store_(store), registry_(registry), config_(std::move(config)), random_(config_.seed) {
    trace_.setClock([this] { return time_.time; });
    content_ = std::make_unique<Content>(*this);
    std::string err;
    if (!content_->loadSettings(settings_, &err)) log_.error(err);
}

Game::~Game() {
    // Tear down in a defined order: sequences first (their frames may hold Refs),
    // then entities with their hooks, then the systems they used.
    scheduler_.clear();
    // By index, because the hooks run here may spawn entities and grow the list. Children are left
    // to the destroyNow of their parent.
    for (size_t i = 0; i < scene_.entities().size(); ++i) {
        Entity& e = *scene_.entities()[i];
        if (e.lifetime().alive() && !e.parent()) destroyNow(e);
    }
    scene_.clear();
    systems_.clear();
    if (store_.dirty()) store_.flush();
}

// ---- scenes ---------------------------------------------------------------

bool Game::loadSceneNow(const std::string& nameOrPath, std::string* error) {
    pendingLoad_ = LoadRequest{nameOrPath, -1, Content::isScenePath(nameOrPath)};
    lastLoadError_.clear();
    const bool ok = performLoad();
    if (!ok && error) *error = lastLoadError_;
    return ok;
}

// There is one slot for requests, so a later request in the same frame replaces an earlier one.
void Game::requestScene(const std::string& name) { pendingLoad_ = LoadRequest{name, -1, false}; }

void Game::requestSceneIndex(int buildIndex) { pendingLoad_ = LoadRequest{"", buildIndex, false}; }

void Game::requestReload() {
    // A scene on the build list reloads by its position there, one loaded by path from that path.
    if (scene_.buildIndex >= 0)
        requestSceneIndex(scene_.buildIndex);
    else
        pendingLoad_ = LoadRequest{scene_.path, -1, true};
}

bool Game::performLoad() {
    LoadRequest req = *pendingLoad_;
    // Emptied before any hook runs, so a scene asked for during this load is kept for the next end
    // of frame.
    pendingLoad_.reset();
    std::string target = req.target;
    if (target.empty()) {
        target = content_->sceneAt(req.index);
        if (target.empty()) {
            lastLoadError_ = "no scene at build position " + std::to_string(req.index) + " of " + content_->buildListPath();
            log_.error(lastLoadError_);
            return false;
        }
    }
    for (auto& sys : systems_) sys->redirectLoad(*this, target);
    if (target != req.target) req.isPath = false;  // a system's choice is a scene name
    // The new scene is built while the old one still stands, which is what lets a failed build
    // leave the current scene running.
    Content::Built built = req.isPath ? content_->buildSceneFile(target) : content_->buildScene(target);
    if (!built.ok) {
        // The scene that asked stays: its systems and behaviours hear of it, so whatever
        // stood in for the new scene (a loading screen) goes again.
        lastLoadError_ = built.error;
        log_.error(built.error);
        trace_.event("scene-failed", target);
        for (auto& sys : systems_) sys->sceneLoadFailed(*this, target, built.error);
        const size_t count = behaviours_.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours_[i];
            if (b->started_ && b->hooksOn_ && b->lifetime().alive()) b->onLoadFailed(target);
        }
        return false;
    }
    for (auto& s : systems_) s->sceneUnloading(*this);
    // Everything that does not persist goes, with its hooks.
    std::vector<Entity*> old;
    // The new scene's entities are already built but not live, so the live_ test keeps them out.
    // Only roots are listed; children go or stay with their root.
    for (auto& e : scene_.entities())
        if (!e->parent() && !e->persistent() && e->lifetime().alive() && e->live_) old.push_back(e.get());
    for (Entity* e : old) destroyNow(*e);
    doomed_.clear();
    collectGarbage();
    // Name, path and index change before makeLive, so onCreate and onEnable in the new scene
    // already read the new values.
    scene_.name = built.name;
    scene_.path = built.path;
    scene_.buildIndex = built.buildIndex;
    trace_.event("scene", scene_.name);
    makeLive(built.roots);
    for (auto& s : systems_) s->sceneLoaded(*this);
    saveProgress();
    return true;
}

// ---- entities -------------------------------------------------------------

Entity& Game::createEntity(std::string id) { return scene_.create(*this, std::move(id)); }

void Game::makeLive(const std::vector<Entity*>& roots) {
    std::vector<Entity*> all;
    std::vector<Entity*> stack(roots.rbegin(), roots.rend());
    while (!stack.empty()) {
        Entity* e = stack.back();
        stack.pop_back();
        all.push_back(e);
        const auto& kids = e->transform().children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->entity());
    }
    // The walk follows the tree, but behaviours_ promises creation order. A root with serial 7 and
    // children 9 and 8 is walked as 7, 9, 8 and sorted to 7, 8, 9.
    std::sort(all.begin(), all.end(), [](Entity* a, Entity* b) { return a->serial() < b->serial(); });
    // Every entity is live and listed before the first hook runs, so a hook may switch on another
    // entity of the same group.
    for (Entity* e : all) {
        e->live_ = true;
        for (Behaviour* b : e->behaviours()) behaviours_.push_back(b);
    }
    for (Entity* r : roots) {
        Entity* p = r->parent();
        r->refreshActivity(p ? p->activeInHierarchy() : true);
    }
}

void Game::discard(const std::vector<Entity*>& created) {
    // Never live: no hooks ran, so none run now.
    for (Entity* e : created) {
        e->pendingDestroy_ = true;
        e->markDestroyed();
    }
    for (Entity* e : created) e->transform().detachAll();
    // Sweeps directly, without collectGarbage, because these behaviours were not yet in
    // behaviours_, which makeLive fills.
    scene_.sweep();
}

void Game::destroy(Entity* e) {
    if (!e || e->pendingDestroy_ || !e->lifetime().alive()) return;
    std::vector<Entity*> stack{e};
    while (!stack.empty()) {
        Entity* x = stack.back();
        stack.pop_back();
        // The whole subtree is marked at once, so lookups and contacts can refuse it for the rest
        // of the frame. Only the top is queued, since destroyNow walks down to the children
        // itself.
        x->pendingDestroy_ = true;
        for (Transform* k : x->transform().children()) stack.push_back(&k->entity());
    }
    doomed_.push_back(e);
}

void Game::destroyNow(Entity& e) {
    // A queued entity that was moved under another doomed one has already gone with it. Its memory
    // remains until collectGarbage, so it can still be asked.
    if (!e.lifetime().alive()) return;
    e.pendingDestroy_ = true;
    std::vector<Transform*> kids = e.transform().children();
    for (Transform* k : kids) destroyNow(k->entity());
    if (e.activeInHierarchy_) {
        e.activeInHierarchy_ = false;
        entityActivityChanged(e, false);
    }
    for (auto& c : e.components_)
        if (c->lifetime().alive()) c->onDestroyed();  // a removed one has had its own
    e.transform().detachAll();
    // Lives end after all the onDestroyed calls, so a component can still find its neighbours
    // through get while its own hook runs.
    e.markDestroyed();
    garbage_ = true;
}

Entity* Game::spawn(const TemplateRef& t, Vec3 position, float rotation, Entity* parent) {
    if (!t) return nullptr;
    Content::Built built = content_->instantiate(t, parent);
    if (!built.ok) {
        log_.error(built.error);
        return nullptr;
    }
    Entity* root = built.roots.front();
    // Placed before makeLive, so onCreate and onEnable see the final position and rotation.
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    makeLive(built.roots);
    // A hook may already have asked for this entity's destruction, in which case the caller gets
    // one with pendingDestroy set.
    return root;
}

Entity* Game::spawnAsPlaced(const TemplateRef& t, Entity* parent) {
    if (!t) return nullptr;
    Content::Built built = content_->instantiate(t, parent);
    if (!built.ok) {
        log_.error(built.error);
        return nullptr;
    }
    makeLive(built.roots);
    return built.roots.front();
}

Entity* Game::copy(Entity& original, Entity* parent) {
    if (!original.lifetime().alive()) return nullptr;
    Content::Built built = content_->copy(original, parent);
    if (!built.ok) {
        log_.error(built.error);
        return nullptr;
    }
    Entity* root = built.roots.front();
    root->transform().setPosition(original.transform().position());
    root->transform().setRotation(original.transform().rotation());
    makeLive(built.roots);
    return root;
}

TemplateRef Game::resource(const std::string& name) {
    std::string err;
    TemplateRef t = content_->templateNamed(name, &err);
    if (!t) log_.error(err);
    return t;
}

// ---- hooks ----------------------------------------------------------------

void Game::entityActivityChanged(Entity& e, bool nowActive) {
    // Index loops: a hook may add components to its own entity.
    if (nowActive) {
        for (size_t i = 0; i < e.components_.size(); ++i) {
            Component* c = e.components_[i].get();
            if (!c->lifetime().alive()) continue;  // removed, not yet deleted
            c->onActivated();
            // The hook switched the entity off, and the nested call has run the deactivation.
            // Going on would activate components of an inactive entity.
            if (!e.activeInHierarchy_) return;
            if (Behaviour* b = c->asBehaviour()) {
                if (!b->created_) {
                    // Set before the call, so a behaviour that turns itself off and on inside
                    // onCreate does not get it twice. The flag stays set when the entity sleeps
                    // and wakes again.
                    b->created_ = true;
                    b->onCreate();
                }
                if (b->enabled_ && e.activeInHierarchy_) enableHooks(*b);
            }
        }
    } else {
        for (size_t i = 0; i < e.components_.size(); ++i) {
            Component* c = e.components_[i].get();
            if (!c->lifetime().alive()) continue;
            if (Behaviour* b = c->asBehaviour()) disableHooks(*b);
            c->onDeactivated();
        }
    }
}

void Game::componentRemoved(Entity& e, Component& c) {
    // The hooks an entity's end would give this one component, in the same order.
    if (e.live_) {
        if (e.activeInHierarchy_) {
            if (Behaviour* b = c.asBehaviour()) disableHooks(*b);
            c.onDeactivated();
        }
        c.onDestroyed();
    }
    // An entity may be listed more than once in a frame; the later purge finds nothing left to
    // delete.
    trimmed_.emplace_back(&e);
    garbage_ = true;
}

void Game::behaviourEnabledChanged(Behaviour& b) {
    Entity& e = b.entity();
    // On a sleeping entity nothing runs now; entityActivityChanged reads enabled_ when it wakes.
    if (!e.live_ || !e.activeInHierarchy_ || e.pendingDestroy_) return;
    if (b.enabled_) {
        // Reached when a behaviour is enabled before its own turn in the activation loop: onCreate
        // must still come before onEnable.
        if (!b.created_) {
            b.created_ = true;
            b.onCreate();
        }
        enableHooks(b);
    } else {
        disableHooks(b);
    }
}

void Game::enableHooks(Behaviour& b) {
    if (b.hooksOn_) return;
    b.hooksOn_ = true;
    b.onEnable();
    // A behaviour turned on, off and on again before its start gets onEnable twice but holds one
    // place in the queue.
    if (!b.started_ && !b.startQueued_) {
        b.startQueued_ = true;
        pendingStarts_.push_back(&b);
    }
}

void Game::disableHooks(Behaviour& b) {
    if (!b.hooksOn_) return;
    b.hooksOn_ = false;
    b.onDisable();
}

void Game::runStarts() {
    // An onStart may spawn behaviours that queue their own start. Swapping the list out keeps the
    // walk valid, and the outer loop starts the newcomers within the same call.
    while (!pendingStarts_.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStarts_);
        for (Behaviour* b : batch) {
            if (!b->lifetime().alive()) continue;
            // Cleared before the tests below, or a behaviour skipped while disabled could not be
            // queued again.
            b->startQueued_ = false;
            if (b->started_ || b->entity().pendingDestroy_) continue;
            // One that was disabled before its start is queued again when re-enabled.
            if (!b->isActiveAndEnabled()) continue;
            b->started_ = true;
            b->onStart();
        }
    }
}

// ---- loop -----------------------------------------------------------------

void Game::physicsSteps(double scaledDt) {
    physicsAccumulator_ += scaledDt;
    const double step = GameTime::kFixedStep;
    // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 carries over. The small
    // tolerance stops a rounding shortfall from putting a due step off to the next frame.
    while (physicsAccumulator_ >= step - 1e-9) {
        runStarts();
        time_.inPhysicsStep = true;
        const float frameDelta = time_.deltaTime;
        // Code that reads deltaTime during a step gets the fixed length; the frame's own value is
        // put back afterwards.
        time_.deltaTime = time_.fixedDeltaTime;
        const size_t count = behaviours_.size();
        for (size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours_[i];
            if (b->started_ && b->hooksOn_ && b->lifetime().alive()) b->onPhysicsStep();
        }
        for (auto& s : systems_) s->beforePhysicsStep(*this, float(step));
        for (auto& s : systems_) s->physicsStep(*this, float(step));
        time_.fixedTime += step;
        time_.deltaTime = frameDelta;
        time_.inPhysicsStep = false;
        physicsAccumulator_ -= step;
    }
}

void Game::frame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    time_.unscaledDeltaTime = float(realSeconds);
    time_.unscaledTime += realSeconds;
    // The cap applies before the time scale. With a cap of 0.1 and a scale of 0.5, a stall of 2
    // seconds moves game time by 0.05, while unscaledTime takes the full 2.
    const double scaled = std::min(realSeconds, GameTime::kMaxFrame) * time_.timeScale;
    time_.time += scaled;
    time_.deltaTime = float(scaled);
    scheduler_.setNow(time_.time);

    for (auto& s : systems_) s->beginFrame(*this);
    runStarts();
    physicsSteps(scaled);
    // Behaviours spawned during the physics steps get their onStart here, before the frame hooks.
    runStarts();
    // Behaviours added by a hook wait for the next frame. The list does not shrink during the
    // walk, as dead ones are dropped in collectGarbage.
    const size_t count = behaviours_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = behaviours_[i];
        if (b->started_ && b->hooksOn_ && b->lifetime().alive()) b->onFrame();
    }
    scheduler_.resumeDue(time_.time);
    for (auto& s : systems_) s->lateUpdate(*this);
    endOfFrame();
    ++time_.frameCount;
}

void Game::collectGarbage() {
    if (!garbage_) return;
    garbage_ = false;
    // Drop pointers to dead behaviours while their objects still exist, then delete.
    auto dead = [](Behaviour* b) { return !b->lifetime().alive(); };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead), behaviours_.end());
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), dead), pendingStarts_.end());
    scheduler_.reapOrphans();
    for (const Ref<Entity>& e : trimmed_)
        if (e) e->purgeRemoved();  // a destroyed one goes whole in the sweep
    trimmed_.clear();
    scene_.sweep();
}

void Game::saveProgress() {
    if (!store_.dirty()) return;
    const bool saved = store_.flush();
    // Said once when saving starts to fail and once when it works again, not every frame:
    // meanwhile the game plays on from the values in memory and tries again each frame.
    if (!saved && !saveFailing_) log_.error("progress not saved: " + store_.error() + "; the game goes on and keeps trying");
    if (saved && saveFailing_) log_.info("progress saved again");
    saveFailing_ = !saved;
}

void Game::endOfFrame() {
    // Hooks run by destroyNow may destroy further entities, so batches repeat until none are
    // queued.
    while (!doomed_.empty()) {
        std::vector<Entity*> batch;
        batch.swap(doomed_);
        for (Entity* e : batch) destroyNow(*e);
    }
    collectGarbage();
    if (pendingLoad_) performLoad();
    saveProgress();
    for (auto& s : systems_) s->endFrame(*this);
    devices_.frameDone();
}

void Game::restartAsFresh() {
    random_.seed(config_.seed);
    // A remainder from earlier play would bring the first step early: 0.01 left of a 0.02 step
    // would halve the wait.
    physicsAccumulator_ = 0;
}

void Game::setSuspended(bool s) {
    if (s == suspended_) return;
    if (s)
        for (auto& sys : systems_) sys->suspending(*this);
    // Changed after the systems are told, so suspended() still reads false inside their suspending
    // call.
    suspended_ = s;
    trace_.event(s ? "suspended" : "resumed", "");
}

}  // namespace rs
