/*
 * Copies an entity and everything below it into flat tables of records, then builds new entities
 * from those tables as often as asked. An entity record names a range of component records, and a
 * component record names a range of field records. Capture fills the field records and Apply reads
 * them back, both driven by the component's own reflect(), so the order in which a class lists its
 * fields links the two. References within the copied tree are stored as positions, which is why
 * instantiate makes all entities and components before it sets any field.
 */
#include "platform/data/Prototype.h"

#include <cstring>
#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/Game.h"
#include "platform/core/Reflect.h"
#include "platform/data/Registry.h"

namespace rs {

namespace {

// Where an object sits in the copied tree: the entity's index in capture order and the component's
// position on that entity. A component of -1 means the entity itself, so {2, 1} is the second live
// component of the third entity.
struct Place {
    int32_t entity, component;
};

// Reads every declared field of a component into records, in declaration order.
class Capture final : public Reflect {
public:
    Capture(Object* self, std::vector<FieldRecord>& out, const std::unordered_map<const Object*, Place>& inside,
            bool outsideById)
        : Reflect(self), out_(out), inside_(inside), byId_(outsideById) {}

protected:
    // List elements are visited under a temporary name: they are recorded without one.
    void put(const char* n, FieldValue v) { out_.push_back({depth_ ? nullptr : n, std::move(v)}); }
    void field(const char* n, bool& v) override { put(n, v); }
    void field(const char* n, int32_t& v) override { put(n, v); }
    void field(const char* n, float& v) override { put(n, v); }
    void field(const char* n, std::string& v) override { put(n, v); }
    void field(const char* n, Vec2& v) override { put(n, v); }
    void field(const char* n, Vec3& v) override { put(n, v); }
    void field(const char* n, Color& v) override { put(n, v); }
    void field(const char* n, LayerMask& v) override { put(n, v); }
    void field(const char* n, TemplateRef& v) override { put(n, v); }
    void field(const char* n, ClipRef& v) override { put(n, v); }
    void field(const char* n, RefSlot& s) override { put(n, target(s.current())); }
    // The id and type parsed from the text are dropped, because the object the binding points at
    // now is recorded as a target instead. A binding with no target at capture keeps its text, but
    // its copies stay unbound.
    void field(const char* n, Binding& b) override {
        std::string id, type, op;
        Binding::parse(b.text(), id, type, op);
        put(n, BindingValue{b.text(), op, target(b.target())});
    }
    void field(const char* n, EnumSlot& s) override { put(n, EnumValue{s.get()}); }
    // A list is stored flat: its size under the field's name, then its elements without names.
    // Three numbers make four records, and a list inside a list repeats the pattern at greater
    // depth.
    void field(const char* n, ListSlot& s) override {
        put(n, ListValue{uint32_t(s.size())});
        ++depth_;
        for (size_t i = 0; i < s.size(); ++i) s.element(i, "", *this);
        --depth_;
    }

private:
    // Chooses how a reference survives copying. A target inside the tree becomes a position, so
    // each copy refers to its own part; one outside is kept either by id, looked up again at each
    // instantiate, or as a handle to that very object, shared by the copies.
    RefTarget target(const Object* o) const {
        RefTarget t;
        if (!o) return t;
        if (auto it = inside_.find(o); it != inside_.end()) {
            t.kind = RefTarget::Kind::Inside;
            t.entity = it->second.entity;
            t.component = it->second.component;
            return t;
        }
        if (byId_) {
            t.kind = RefTarget::Kind::ById;
            if (auto* e = dynamic_cast<const Entity*>(o)) {
                t.id = e->id();
            } else if (auto* c = dynamic_cast<const Component*>(o)) {
                t.id = c->entity().id();
                t.component = c->entity().componentIndex(c);
            }
            return t;
        }
        t.kind = RefTarget::Kind::Outside;
        t.outside.reset(const_cast<Object*>(o));
        return t;
    }

    std::vector<FieldRecord>& out_;
    const std::unordered_map<const Object*, Place>& inside_;
    bool byId_;
    int depth_ = 0;
};

// Sets every declared field of a new component from its records.
class Apply final : public Reflect {
public:
    Apply(Object* self, const FieldRecord* first, const FieldRecord* end, const std::vector<Entity*>& made, Game& game)
        : Reflect(self), at_(first), first_(first), end_(end), made_(made), game_(game) {}
    std::string error;

protected:
    // The next record; by name when a class lists its fields in another order than before.
    const FieldRecord* next(const char* n) {
        // Inside a list the next record is taken whatever its name, since elements have none. The
        // pointer comparison spares a strcmp when both names are the same literal.
        if (at_ < end_ && (depth_ || !at_->name || at_->name == n || std::strcmp(at_->name, n) == 0)) return at_++;
        // The search skips nameless records, so a list element is never taken for a field. Reading
        // goes on just past the match, where a list's elements stand. With no match the position
        // stays put and the field keeps its value.
        for (const FieldRecord* r = first_; r < end_; ++r)
            if (r->name && std::strcmp(r->name, n) == 0) {
                at_ = r + 1;
                return r;
            }
        return nullptr;
    }
    // A missing record, or one holding another type, leaves the field as the component's
    // constructor set it.
    template <class T>
    void plain(const char* n, T& v) {
        if (const FieldRecord* r = next(n))
            if (const T* x = std::get_if<T>(&r->value)) v = *x;
    }
    void field(const char* n, bool& v) override { plain(n, v); }
    void field(const char* n, int32_t& v) override { plain(n, v); }
    void field(const char* n, float& v) override { plain(n, v); }
    void field(const char* n, std::string& v) override { plain(n, v); }
    void field(const char* n, Vec2& v) override { plain(n, v); }
    void field(const char* n, Vec3& v) override { plain(n, v); }
    void field(const char* n, Color& v) override { plain(n, v); }
    void field(const char* n, LayerMask& v) override { plain(n, v); }
    void field(const char* n, TemplateRef& v) override { plain(n, v); }
    void field(const char* n, ClipRef& v) override { plain(n, v); }
    void field(const char* n, EnumSlot& s) override {
        if (const FieldRecord* r = next(n))
            if (auto* x = std::get_if<EnumValue>(&r->value)) s.set(x->value);
    }
    // Without a usable record the slot is left alone, but a recorded empty target clears it, even
    // if the constructor had bound something.
    void field(const char* n, RefSlot& s) override {
        const FieldRecord* r = next(n);
        const RefTarget* t = r ? std::get_if<RefTarget>(&r->value) : nullptr;
        if (!t) return;
        Object* o = resolve(*t, n);
        if (!o) return s.clear();
        if (auto* e = dynamic_cast<Entity*>(o)) {
            s.bind(*e);
        } else {
            s.bindComponent(*static_cast<Component*>(o));
        }
    }
    void field(const char* n, Binding& b) override {
        const FieldRecord* r = next(n);
        const BindingValue* v = r ? std::get_if<BindingValue>(&r->value) : nullptr;
        if (!v) return;
        // The text is restored first, so it survives even when no target or no matching operation
        // is found; the binding then simply has no call.
        b = Binding(v->text);
        auto* c = dynamic_cast<Component*>(resolve(v->target, n));
        if (!c) return;
        if (auto call = findOperation(*c, v->operation)) b.bind(*c, std::move(call));
    }
    // The list must have its full size before its elements are visited, and the depth must be
    // raised so that next() hands out the nameless records in order.
    void field(const char* n, ListSlot& s) override {
        const FieldRecord* r = next(n);
        const ListValue* v = r ? std::get_if<ListValue>(&r->value) : nullptr;
        if (!v) return;
        s.resize(v->count);
        ++depth_;
        for (size_t i = 0; i < v->count; ++i) s.element(i, "", *this);
        --depth_;
    }

private:
    Object* resolve(const RefTarget& t, const char* n) {
        switch (t.kind) {
            case RefTarget::Kind::Empty: return nullptr;
            case RefTarget::Kind::Inside: {
                Entity* e = made_[size_t(t.entity)];
                return t.component < 0 ? static_cast<Object*>(e) : e->componentAt(t.component);
            }
            case RefTarget::Kind::Outside: return t.outside.get();
            case RefTarget::Kind::ById: {
                Entity* e = game_.scene().findById(t.id);
                if (!e) {
                    // Only the first missing id is kept; reading the component's other fields goes
                    // on, and instantiate checks the error afterwards.
                    if (error.empty()) error = std::string(n ? n : "a list element") + ": no entity '" + t.id + "'";
                    return nullptr;
                }
                return t.component < 0 ? static_cast<Object*>(e) : e->componentAt(t.component);
            }
        }
        return nullptr;
    }

    const FieldRecord* at_;
    const FieldRecord* first_;
    const FieldRecord* end_;
    const std::vector<Entity*>& made_;
    Game& game_;
    int depth_ = 0;
};

}  // namespace

std::shared_ptr<const Prototype> Prototype::capture(Entity& root, Source source) {
    const bool readOutsideById = source == Source::Template;
    const std::string rootPrefix = root.id() + ".";
    auto p = std::make_shared<Prototype>();
    // Parents before children, each entity's children in order.
    std::vector<Entity*> order{&root};
    std::vector<int32_t> parents{-1};
    // The list grows while it is walked, hence the index instead of an iterator. A root with
    // children A and B, where A has a child C, gives the order root, A, B, C and the parents -1,
    // 0, 0, 1.
    for (size_t i = 0; i < order.size(); ++i)
        for (Transform* k : order[i]->transform().children()) {
            order.push_back(&k->entity());
            parents.push_back(int32_t(i));
        }
    std::unordered_map<const Object*, Place> inside;
    for (size_t i = 0; i < order.size(); ++i) {
        inside[order[i]] = {int32_t(i), -1};
        // Components removed this frame are not copied (positions count the others).
        int32_t j = 0;
        for (const auto& c : order[i]->components())
            if (c->lifetime().alive()) inside[c.get()] = {int32_t(i), j++};
    }
    p->entities_.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        Entity& e = *order[i];
        EntityRecord rec;
        rec.id = e.id();
        // For a live root "bomb", the child "bomb.fuse" is stored as "fuse", and a copy named
        // "bomb7" gets "bomb7.fuse". Left in, the prefix would give "bomb7.bomb.fuse". The root's
        // own id has no trailing dot and so stays whole.
        if (source == Source::Live && rec.id.rfind(rootPrefix, 0) == 0) rec.id.erase(0, rootPrefix.size());
        rec.tag = e.tag();
        rec.layer = e.layer();
        rec.active = e.activeSelf();
        rec.persistent = e.persistent();
        rec.position = e.transform().localPosition;
        rec.rotation = e.transform().localRotation;
        rec.scale = e.transform().localScale;
        rec.parent = parents[i];
        rec.firstComponent = uint32_t(p->components_.size());
        for (const auto& c : e.components()) {
            // The Transform counts in the positions above but gets no component record: a new
            // entity already has one, and its local values travel in the entity record.
            if (c.get() == &e.transform() || !c->lifetime().alive()) continue;
            ComponentRecord cr;
            cr.type = c->typeInfo();
            if (Behaviour* b = c->asBehaviour()) cr.behaviourEnabled = b->isEnabled();
            cr.firstField = uint32_t(p->fields_.size());
            Capture capture(c.get(), p->fields_, inside, readOutsideById);
            c->reflect(capture);
            cr.fieldCount = uint32_t(p->fields_.size()) - cr.firstField;
            p->components_.push_back(cr);
        }
        rec.componentCount = uint32_t(p->components_.size()) - rec.firstComponent;
        p->entities_.push_back(std::move(rec));
    }
    return p;
}

// Returns null with `error` set on failure. Entities made up to then are not removed here; they
// are listed in `created` for the caller.
Entity* Prototype::instantiate(Game& game, Entity* parent, const std::string& instanceId, std::vector<Entity*>& created,
                               std::string& error) const {
    const Registry& registry = game.registry();
    std::vector<Entity*> made(entities_.size());
    std::vector<std::pair<Component*, const ComponentRecord*>> comps;
    comps.reserve(components_.size());
    for (size_t i = 0; i < entities_.size(); ++i) {
        const EntityRecord& rec = entities_[i];
        Entity& e = game.createEntity(i == 0 ? instanceId : instanceId + "." + rec.id);
        created.push_back(&e);
        made[i] = &e;
        e.setTag(rec.tag);
        e.setLayer(rec.layer);
        e.setActive(rec.active);
        e.setPersistent(rec.persistent);
        Transform& t = e.transform();
        t.localPosition = rec.position;
        t.localRotation = rec.rotation;
        t.localScale = rec.scale;
        // Parents come first in the records, so made[rec.parent] is already filled. Only the root
        // uses the `parent` argument, which may be null.
        Entity* up = rec.parent < 0 ? parent : made[size_t(rec.parent)];
        if (up) t.setParent(&up->transform(), false);
        for (uint32_t j = 0; j < rec.componentCount; ++j) {
            const ComponentRecord& cr = components_[rec.firstComponent + j];
            if (!cr.type) {
                error = "entity '" + rec.id + "': a component of an unregistered type";
                return nullptr;
            }
            Component& c = e.add(registry.create(*cr.type), cr.type);
            if (Behaviour* b = c.asBehaviour()) b->setEnabled(cr.behaviourEnabled);
            comps.emplace_back(&c, &cr);
        }
    }
    // Every entity exists now, so references inside the copy find their targets.
    for (auto& [c, cr] : comps) {
        const FieldRecord* first = fields_.data() + cr->firstField;
        Apply apply(c, first, first + cr->fieldCount, made, game);
        c->reflect(apply);
        if (!apply.error.empty()) {
            error = "entity '" + c->entity().id() + "': " + c->typeName() + "." + apply.error;
            return nullptr;
        }
    }
    // Runs after every component has all its fields, so onBuilt can look at other parts of the
    // copy and find them set.
    for (auto& [c, cr] : comps) c->onBuilt();
    return made[0];
}

}  // namespace rs
