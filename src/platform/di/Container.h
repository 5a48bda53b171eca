#pragma once

#include <string>
#include <typeindex>
#include <unordered_map>

// The scene's bindings: one instance per type (records, lists of records, services). Installers fill it;
// components read it in their Inject step. An unbound type resolves to nullptr, which the game treats as
// "no record, no action".
class Container {
public:
    template <class T>
    void BindInstance(T* instance) {
        Bind(std::type_index(typeid(T)), instance, typeid(T).name());
    }

    template <class T>
    T* Resolve() const {
        auto found = _bindings.find(std::type_index(typeid(T)));
        return found == _bindings.end() ? nullptr : static_cast<T*>(found->second);
    }

    template <class T>
    bool HasBinding() const {
        return _bindings.count(std::type_index(typeid(T))) > 0;
    }

    size_t size() const { return _bindings.size(); }
    void Clear() { _bindings.clear(); }

private:
    void Bind(std::type_index type, void* instance, const char* typeName);

    std::unordered_map<std::type_index, void*> _bindings;
};
