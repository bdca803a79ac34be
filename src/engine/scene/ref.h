#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>
#include <utility>

namespace pertasa {

/// What an object shares with the handles to it; outlives the object for as long as one of them does.
struct Lifetime {
    int holders = 1;
    bool destroyed = false;
    bool freed = false;

    static void release(Lifetime* lifetime) {
        if (lifetime && --lifetime->holders == 0) dispose(lifetime);
    }

private:
    static void dispose(Lifetime* lifetime);
};

/// The base of nodes and components: something that a Ref can point to.
class Object {
public:
    Object() : lifetime_(new Lifetime) {}
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool isDestroyed() const { return lifetime_->destroyed; }

protected:
    void markDestroyed() { lifetime_->destroyed = true; }

private:
    template <class T>
    friend class Ref;

    Lifetime* lifetime_;
};

[[noreturn]] void throwEmptyRef(const std::type_info& pointerType);

/// A handle to a node or component. It tests false once its target is destroyed, and using it then throws.
///
/// The one exception is a target that a Pin keeps in memory: its handles test false but still work, so that a
/// server reply can run to its end in a window that has closed. T may be only declared where the Ref is a field.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* target)
        : Ref(target, target ? static_cast<const Object*>(target)->lifetime_ : nullptr) {}
    template <class U>
    requires(std::convertible_to<U*, T*>&& std::derived_from<U, Object>) Ref(U& target) : Ref(&target) {}
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : Ref(other.inMemory(), other.lifetime_) {}
    /// A handle to an interface that `owner` implements.
    Ref(T* target, const Object& owner) : Ref(target, owner.lifetime_) {}

    Ref(const Ref& other) : Ref(other.target_, other.lifetime_) {}
    Ref(Ref&& other) noexcept { swap(other); }
    Ref& operator=(Ref other) noexcept {
        swap(other);
        return *this;
    }
    ~Ref() { Lifetime::release(lifetime_); }

    explicit operator bool() const { return lifetime_ && !lifetime_->destroyed; }
    /// The target, or null once it is destroyed.
    T* get() const { return *this ? target_ : nullptr; }
    /// The target, even if destroyed, for as long as it is in memory.
    T* inMemory() const { return lifetime_ && !lifetime_->freed ? target_ : nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        if (!inMemory()) throwEmptyRef(typeid(T*));
        return target_;
    }

    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class U>
    friend class Ref;

    Ref(T* target, Lifetime* lifetime) : target_(target), lifetime_(lifetime) {
        if (lifetime_) ++lifetime_->holders;
    }
    void swap(Ref& other) noexcept {
        std::swap(target_, other.target_);
        std::swap(lifetime_, other.lifetime_);
    }

    T* target_ = nullptr;
    Lifetime* lifetime_ = nullptr;
};

}  // namespace pertasa
