#pragma once
// One declaration per class of what a document may set and what may be
// called by name:
//
//   void clonezom::reflect(Reflect& r) {
//       r("moveforce", moveforce)("orgzom", orgzom)("mydes", mydes);
//       r.op("destroy", &clonezom::destroy);
//   }
//
// The same declaration serves the document loader (binding), the reference
// resolver, --list-behaviours (describing) and calls by name (invoking).
//
// Where the document name is the member's own name, write it once:
//
//   RS_FIELDS(r, moveforce, orgzom, mydes);
//   RS_OPS(r, destroy, start);

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TemplateRef.h"

namespace rs {

class Reflect;

// An operation bound in a document: "#entity/Type.operation", or "#entity.operation"
// for the entity's first component that has it. The loader resolves and checks it
// when the scene is built, with the scoping of references (an id inside a template
// resolves inside that template first), so a press calls the stored target.
class Binding {
public:
    Binding() = default;
    explicit Binding(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    // Calls the operation; false when the binding was never resolved or its target is gone.
    bool call() const;
    Component* target() const { return target_.get(); }
    void bind(Component& target, std::function<void()> call);
    // The parts of a binding's text; false when it is not of the form above.
    static bool parse(const std::string& text, std::string& entityId, std::string& type, std::string& operation);

private:
    std::string text_;
    Ref<Component> target_;
    std::function<void()> call_;
};

// A reference field seen without its static type.
struct RefSlot {
    virtual ~RefSlot() = default;
    virtual std::type_index target() const = 0;  // Entity, or the component class
    virtual bool bind(Entity& e) = 0;            // false: the entity has no such component
    virtual bool bindComponent(Component& c) = 0;
    virtual void clear() = 0;
    virtual const Object* current() const = 0;
};

template <class T>
struct RefSlotOf final : RefSlot {
    Ref<T>& ref;
    explicit RefSlotOf(Ref<T>& r) : ref(r) {}
    std::type_index target() const override { return typeid(T); }
    bool bind(Entity& e) override {
        if constexpr (std::is_same_v<T, Entity>) {
            ref.reset(&e);
            return true;
        } else {
            T* c = e.get<T>();
            ref.reset(c);
            return c != nullptr;
        }
    }
    bool bindComponent(Component& c) override {
        if constexpr (std::is_same_v<T, Entity>) {
            return false;
        } else {
            T* t = dynamic_cast<T*>(&c);
            ref.reset(t);
            return t != nullptr;
        }
    }
    void clear() override { ref.reset(); }
    const Object* current() const override { return ref.get(); }
};

// A list field seen without its element type.
struct ListSlot {
    virtual ~ListSlot() = default;
    virtual size_t size() const = 0;
    virtual void resize(size_t n) = 0;
    virtual void element(size_t i, const std::string& name, Reflect& r) = 0;
    virtual void describeElement(Reflect& r) = 0;  // visits a default element
};

struct EnumSlot {
    std::span<const char* const> names;  // the declaration's own list: it outlives every visit
    std::function<int()> get;
    std::function<void(int)> set;
};

class Reflect {
public:
    explicit Reflect(Object* self = nullptr) : self_(self) {}
    virtual ~Reflect() = default;

    Reflect& operator()(const char* n, bool& v) { field(n, v); return *this; }
    Reflect& operator()(const char* n, int32_t& v) { field(n, v); return *this; }
    Reflect& operator()(const char* n, float& v) { field(n, v); return *this; }
    Reflect& operator()(const char* n, std::string& v) { field(n, v); return *this; }
    Reflect& operator()(const char* n, Vec2& v) { field(n, v); return *this; }
    Reflect& operator()(const char* n, Vec3& v) { field(n, v); return *this; }
    Reflect& operator()(const char* n, Color& v) { field(n, v); return *this; }
    Reflect& operator()(const char* n, LayerMask& v) { field(n, v); return *this; }
    Reflect& operator()(const char* n, TemplateRef& v) { field(n, v); return *this; }
    Reflect& operator()(const char* n, ClipRef& v) { field(n, v); return *this; }
    Reflect& operator()(const char* n, Binding& v) { field(n, v); return *this; }
    template <class T>
    Reflect& operator()(const char* n, Ref<T>& v) {
        RefSlotOf<T> slot(v);
        field(n, static_cast<RefSlot&>(slot));
        return *this;
    }
    template <class T>
    Reflect& operator()(const char* n, std::vector<T>& v);
    // An enumeration stored as a C++ enum; documents name its values.
    template <class E>
        requires std::is_enum_v<E>
    Reflect& operator()(const char* n, E& v, std::initializer_list<const char*> names) {
        EnumSlot slot{{names.begin(), names.size()}, [&v] { return int(v); }, [&v](int i) { v = E(i); }};
        field(n, slot);
        return *this;
    }

    template <class C>
    Reflect& op(const char* n, void (C::*method)()) {
        if (!wantsOperation(n)) return *this;
        if (collectsCalls()) {
            operationOfType(n, [method](Component& c) { (static_cast<C&>(c).*method)(); });
            return *this;
        }
        C* self = static_cast<C*>(self_);
        operation(n, [self, method] { (self->*method)(); });
        return *this;
    }

protected:
    virtual void field(const char*, bool&) {}
    virtual void field(const char*, int32_t&) {}
    virtual void field(const char*, float&) {}
    virtual void field(const char*, std::string&) {}
    virtual void field(const char*, Vec2&) {}
    virtual void field(const char*, Vec3&) {}
    virtual void field(const char*, Color&) {}
    virtual void field(const char*, LayerMask&) {}
    virtual void field(const char*, TemplateRef&) {}
    virtual void field(const char*, ClipRef&) {}
    virtual void field(const char*, Binding&) {}
    virtual void field(const char*, RefSlot&) {}
    virtual void field(const char*, ListSlot&) {}
    virtual void field(const char*, EnumSlot&) {}
    virtual void operation(const char*, const std::function<void()>&) {}
    // Whether `operation` wants to hear of this one (a call is made only for those it does).
    virtual bool wantsOperation(const char*) const { return true; }
    // A visitor that collects a class's operations once, as calls on any instance of it.
    virtual bool collectsCalls() const { return false; }
    virtual void operationOfType(const char*, std::function<void(Component&)>) {}

    Object* self_;
};

template <class T>
struct ListSlotOf final : ListSlot {
    std::vector<T>& v;
    explicit ListSlotOf(std::vector<T>& vec) : v(vec) {}
    size_t size() const override { return v.size(); }
    void resize(size_t n) override { v.resize(n); }
    void element(size_t i, const std::string& name, Reflect& r) override { r(name.c_str(), v[i]); }
    void describeElement(Reflect& r) override {
        T tmp{};
        r("", tmp);
    }
};

template <class T>
Reflect& Reflect::operator()(const char* n, std::vector<T>& v) {
    ListSlotOf<T> slot(v);
    field(n, static_cast<ListSlot&>(slot));
    return *this;
}

// Calls the operation `name` of `target`; false when it has none of that name.
bool invokeOperation(Component& target, const std::string& name);
// The operation `name` of `target` as a call, or an empty function.
std::function<void()> findOperation(Component& target, const std::string& name);
std::vector<std::string> operationNames(Component& target);

}  // namespace rs

// RS_FOR_EACH(M, a, b, c) expands to M(a) M(b) M(c), for up to 256 arguments.
#define RS_PARENS ()
#define RS_EXPAND(...) RS_EXPAND3(RS_EXPAND3(RS_EXPAND3(RS_EXPAND3(__VA_ARGS__))))
#define RS_EXPAND3(...) RS_EXPAND2(RS_EXPAND2(RS_EXPAND2(RS_EXPAND2(__VA_ARGS__))))
#define RS_EXPAND2(...) RS_EXPAND1(RS_EXPAND1(RS_EXPAND1(RS_EXPAND1(__VA_ARGS__))))
#define RS_EXPAND1(...) __VA_ARGS__
#define RS_FOR_EACH(M, ...) __VA_OPT__(RS_EXPAND(RS_FOR_EACH_STEP(M, __VA_ARGS__)))
#define RS_FOR_EACH_STEP(M, a, ...) M(a) __VA_OPT__(RS_FOR_EACH_AGAIN RS_PARENS(M, __VA_ARGS__))
#define RS_FOR_EACH_AGAIN() RS_FOR_EACH_STEP

#define RS_FIELD_NAMED(x) (#x, x)
#define RS_OP_NAMED(x) .op(#x, &std::remove_pointer_t<decltype(this)>::x)
// Fields and operations whose document name is the member's name.
#define RS_FIELDS(r, ...) (r) RS_FOR_EACH(RS_FIELD_NAMED, __VA_ARGS__)
#define RS_OPS(r, ...) (r) RS_FOR_EACH(RS_OP_NAMED, __VA_ARGS__)
