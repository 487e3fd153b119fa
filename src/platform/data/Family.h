#pragma once
// Families: one implementation registered under many class names.
//
// `Impl` holds the code and takes its row of differences, `Impl::Row`, in its
// constructor. Every member is its own class, a one-line subclass, so that a
// typed reference (`Ref<forsmallbomb2>`) tells the members apart:
//
//   class forsmallbomb2 final : public rs::Member<SmallBomb, forsmallbomb2> {};
//
// The rows stand next to each other in one table, in the family's .cpp, and
// the folder's Register.cpp registers the family through that table:
//
//   const rs::Family<SmallBomb> smallBombs{
//       RS_MEMBER(forsmallbomb, {.fuse = 3}),
//       RS_MEMBER(forsmallbomb2, {.fuse = 2, .chases = true}),
//   };
//   ...
//   r.add(smallBombs);
//
// A member that needs more than its row (an extra field, one more rule) adds
// it in its own class body; the rest stays in `Impl`.

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"

namespace rs {

template <class Impl>
class Family {
public:
    using Implementation = Impl;
    using Row = typename Impl::Row;
    struct Entry {
        const char* name;
        std::type_index type;
        Row row;
        std::unique_ptr<Component> (*create)();
    };

    Family(std::initializer_list<Entry> entries) : entries_(entries) { instance() = this; }
    Family(const Family&) = delete;
    Family& operator=(const Family&) = delete;
    ~Family() {
        if (instance() == this) instance() = nullptr;
    }

    const std::vector<Entry>& entries() const { return entries_; }
    // The family's name in listings: its first member's.
    const char* name() const { return entries_.empty() ? "" : entries_.front().name; }

    // The row of member `Self`; found once per class.
    template <class Self>
    static const Row& rowOf() {
        static const Row& row = find(typeid(Self));
        return row;
    }

private:
    static const Family*& instance() {
        static const Family* family = nullptr;
        return family;
    }
    static const Row& find(std::type_index type) {
        if (const Family* f = instance())
            for (const Entry& e : f->entries_)
                if (e.type == type) return e.row;
        // A member without a row is a programming error caught by the first test that makes one.
        std::fprintf(stderr, "a family member has no row in its family's table (%s)\n", type.name());
        std::abort();
    }

    std::vector<Entry> entries_;
};

// Base of every member class: hands `Impl` the member's row.
template <class Impl, class Self>
class Member : public Impl {
public:
    using FamilyImpl = Impl;
    Member() : Impl(Family<Impl>::template rowOf<Self>()) {}
};

template <class F>
inline constexpr bool isFamily = false;
template <class Impl>
inline constexpr bool isFamily<Family<Impl>> = true;

template <class M>
using RowOf = typename M::FamilyImpl::Row;

// One line of a family's table (use RS_MEMBER, which writes the name once).
template <class M, class Row>
auto member(const char* name, Row row) {
    using Impl = typename M::FamilyImpl;
    return typename Family<Impl>::Entry{name, typeid(M), std::move(row),
                                        [] { return std::unique_ptr<Component>(new M()); }};
}

}  // namespace rs

// RS_MEMBER(forsmallbomb2, {.fuse = 2}): the table line of class forsmallbomb2.
#define RS_MEMBER(Class, ...) ::rs::member<Class>(#Class, ::rs::RowOf<Class> __VA_ARGS__)
