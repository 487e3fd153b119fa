/*
 * Turns the command line into one of four outcomes: an error with exit code 2, the usage text, a
 * listing of registered types, or a run of the game, whose result becomes the exit code.
 */
#include <cstdio>
#include <memory>

#include "app/GameTypes.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "platform/data/Registry.h"

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "rollstomp: %s\n%s", error.c_str(), usage());
        return 2;
    }
    if (options.help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    rs::Registry registry;
    registerAllTypes(registry);
    if (options.listBehaviours || options.listComponents) {
        for (const rs::TypeInfo* t : registry.all()) {
            // One comparison serves both listings: behaviours when listBehaviours is set, even
            // together with listComponents, and the other types when it is not.
            if (t->behaviour != options.listBehaviours || !t->listed) continue;
            auto instance = registry.create(*t);
            const std::string family = t->family.empty() ? "" : "  family: " + t->family;
            std::printf("%s  %s%s\n", t->name.c_str(), rs::describeFields(registry, *instance).c_str(), family.c_str());
        }
        return 0;
    }
    return runGame(options, registry);
}
