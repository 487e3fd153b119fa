/*
 * Calls a component's operations by name, using what its reflect function declares. The first call
 * on a class runs reflect once to fill a table of calls, and later lookups on that class search
 * the table. A Binding stores such a call beside a Ref to its target.
 */
#include "platform/core/Reflect.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"

namespace rs {

namespace {
class OperationFinder final : public Reflect {
public:
    OperationFinder(Object* self, const std::string* wanted) : Reflect(self), wanted_(wanted) {}
    std::function<void()> found;
    std::vector<std::string> names;

protected:
    void operation(const char* n, const std::function<void()>& call) override {
        if (wanted_)
            found = call;
        else
            names.emplace_back(n);
    }
    bool wantsOperation(const char* n) const override { return !wanted_ || (!found && *wanted_ == n); }

private:
    const std::string* wanted_;
};

// A class's operations, collected at its first call by name: bindings to a class with many
// operations (a level selection has one per level) find theirs without visiting them all.
struct OperationTable final : Reflect {
    std::vector<std::pair<std::string, std::function<void(Component&)>>> calls;
    explicit OperationTable(Object* self) : Reflect(self) {}
    bool collectsCalls() const override { return true; }
    void operationOfType(const char* n, std::function<void(Component&)> call) override { calls.emplace_back(n, std::move(call)); }
};

const OperationTable& operationsOf(Component& target) {
    static std::unordered_map<std::type_index, std::unique_ptr<OperationTable>> tables;
    // Keyed by the object's dynamic class, so instances share the table built from the first one;
    // an operation that reflect declares only for some instances would be missed or wrongly
    // offered.
    auto& table = tables[typeid(target)];
    if (!table) {
        table = std::make_unique<OperationTable>(&target);
        target.reflect(*table);
    }
    return *table;
}

}  // namespace

std::function<void()> findOperation(Component& target, const std::string& name) {
    for (const auto& [n, call] : operationsOf(target).calls)
        if (n == name) {
            Component* self = &target;
            // The returned function also holds a plain pointer to the target, so it must not be
            // called once the target is gone.
            const auto* what = &call;  // the table lives as long as the program
            return [self, what] { (*what)(*self); };
        }
    return {};
}

bool invokeOperation(Component& target, const std::string& name) {
    auto call = findOperation(target, name);
    if (!call) return false;
    call();
    return true;
}

bool Binding::call() const {
    // The Ref is tested first because the stored call cannot tell that its target is gone.
    if (!call_ || !target_) return false;
    call_();
    return true;
}

void Binding::bind(Component& target, std::function<void()> call) {
    target_.reset(&target);
    call_ = std::move(call);
}

bool Binding::parse(const std::string& text, std::string& entityId, std::string& type, std::string& operation) {
    const size_t dot = text.rfind('.');
    // Splitting at the last dot lets an id contain dots: "#a.b.open" gives "a.b" and "open". A dot
    // below index 2 means an empty id, as in "#.open".
    if (text.size() < 2 || text[0] != '#' || dot == std::string::npos || dot < 2 || dot + 1 == text.size()) return false;
    entityId = text.substr(1, dot - 1);
    operation = text.substr(dot + 1);
    type.clear();
    // "#door/Lift.open" arrives here as "door/Lift" and leaves as id "door", type "Lift"; without
    // a slash the type stays empty.
    if (size_t slash = entityId.find('/'); slash != std::string::npos) {
        type = entityId.substr(slash + 1);
        entityId.resize(slash);
        if (entityId.empty() || type.empty()) return false;
    }
    return true;
}

std::vector<std::string> operationNames(Component& target) {
    OperationFinder finder(&target, nullptr);
    target.reflect(finder);
    return finder.names;
}

}  // namespace rs
