#pragma once
// Ref<T>: a non-owning reference to a node or component that reads as empty once its target has
// been destroyed. Registry entries and every reference that can outlive its scene use it.
#include <memory>

// Every node and component carries a life token; a Ref watches it.
class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::shared_ptr<void> life_;
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) life_ = static_cast<const Object*>(target)->lifeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.get()), life_(other.lifeToken()) {}

    T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { *this = Ref(); }

    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    T* target_ = nullptr;
    std::weak_ptr<void> life_;
};
