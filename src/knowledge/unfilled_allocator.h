// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright 2026 The Velmor developers
#pragma once
// An allocator whose vectors grow by resize without writing the new items:
// a table laid out at once can be sized first and then filled by parts side
// by side, each writing (and so first touching) memory of its own, instead
// of one thread clearing the whole of it beforehand. Only for items that are
// fine uninitialised until written (plain records of numbers).
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace velmor {

template <class T>
class UnfilledAllocator : public std::allocator<T> {
public:
    static_assert(std::is_trivially_default_constructible_v<T>);
    template <class U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <class U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept {}

    // Made with no value: left as the memory was.
    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

}  // namespace velmor
