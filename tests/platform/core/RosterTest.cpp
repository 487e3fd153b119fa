// The lists systems walk every frame: joining and leaving in constant time, the order of
// joining kept, and a member destroyed without leaving dropped.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Roster.h"

namespace {

struct Member : rs::Object {
    int place = -1;
    int id = 0;
};

std::vector<int> walk(rs::Roster<Member>& r) {
    r.compact([](Member& m) -> int& { return m.place; });
    std::vector<int> ids;
    for (const auto& m : r.items()) ids.push_back(m->id);
    return ids;
}

}  // namespace

TEST(Roster, MembersKeepTheOrderTheyJoinedIn) {
    std::vector<std::unique_ptr<Member>> m;
    for (int i = 0; i < 5; ++i) m.push_back(std::make_unique<Member>()), m.back()->id = i;
    rs::Roster<Member> r;
    for (auto& x : m) r.add(*x, x->place);
    r.add(*m[2], m[2]->place);  // twice is once
    r.remove(m[1]->place);
    r.remove(m[1]->place);  // leaving twice is harmless
    m[3].reset();           // destroyed without leaving
    EXPECT_EQ(walk(r), (std::vector<int>{0, 2, 4}));
    r.add(*m[1], m[1]->place);  // back, at the end
    r.remove(m[0]->place);
    EXPECT_EQ(walk(r), (std::vector<int>{2, 4, 1}));
    EXPECT_EQ(m[4]->place, 1) << "places follow the closing up";
}
