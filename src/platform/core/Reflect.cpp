#include "platform/core/Reflect.h"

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
}  // namespace

std::function<void()> findOperation(Component& target, const std::string& name) {
    OperationFinder finder(&target, &name);
    target.reflect(finder);
    return finder.found;
}

bool invokeOperation(Component& target, const std::string& name) {
    auto call = findOperation(target, name);
    if (!call) return false;
    call();
    return true;
}

bool Binding::call() const {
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
    if (text.size() < 2 || text[0] != '#' || dot == std::string::npos || dot < 2 || dot + 1 == text.size()) return false;
    entityId = text.substr(1, dot - 1);
    operation = text.substr(dot + 1);
    type.clear();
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
