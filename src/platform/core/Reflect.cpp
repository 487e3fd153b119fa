#include "platform/core/Reflect.h"

namespace rs {

namespace {
class OperationFinder final : public Reflect {
public:
    OperationFinder(Object* self, const std::string* wanted) : Reflect(self), wanted_(wanted) {}
    std::function<void()> found;
    std::vector<std::string> names;

protected:
    void operation(const char* n, const std::function<void()>& call) override {
        if (wanted_ && !found && *wanted_ == n) found = call;
        names.emplace_back(n);
    }

private:
    const std::string* wanted_;
};
}  // namespace

bool invokeOperation(Component& target, const std::string& name) {
    OperationFinder finder(&target, &name);
    target.reflect(finder);
    if (!finder.found) return false;
    finder.found();
    return true;
}

std::vector<std::string> operationNames(Component& target) {
    OperationFinder finder(&target, nullptr);
    target.reflect(finder);
    return finder.names;
}

}  // namespace rs
