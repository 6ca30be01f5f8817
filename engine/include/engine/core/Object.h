#pragma once
#include <cstddef>
#include <memory>

namespace engine {

// Base of everything that lives in a scene and can be linked to weakly.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int instanceId() const { return id_; }
    const std::shared_ptr<Object*>& token() const { return token_; }

private:
    std::shared_ptr<Object*> token_;
    int id_;
};

// A weak link that reads as null once its target has been destroyed; never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : token_(target ? target->token() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_ && *token_ ? static_cast<T*>(*token_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { token_.reset(); }

private:
    std::shared_ptr<Object*> token_;
};

}  // namespace engine
