#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>
#include <string>
#include <string_view>

#include "platform/events/TraceValue.h"

class GameObject;
class Transform;

// An object template: a named builder that fills a fresh root object with its children and components.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;

    // The trace names a template by its name.
    void WriteTrace(std::string& out) const { WriteTraceString(out, name); }
};

// The app's resources by name: object templates, and shared objects that code builds once (materials,
// sprites, meshes) for templates and records to refer to.
class Resources {
public:
    static void Register(std::string name, std::function<void(GameObject& root)> build);
    // nullptr when no template has that name.
    static const Template* Load(std::string_view name);

    template <class T>
    static T& Add(std::string name, std::unique_ptr<T> resource) {
        T& ref = *resource;
        Table<T>()[std::move(name)] = std::move(resource);
        return ref;
    }
    // nullptr when nothing of that kind has that name.
    template <class T>
    static T* Find(std::string_view name) {
        auto& table = Table<T>();
        auto found = table.find(name);
        return found == table.end() ? nullptr : found->second.get();
    }

    static void Clear();

private:
    template <class T>
    static std::map<std::string, std::unique_ptr<T>, std::less<>>& Table() {
        static std::map<std::string, std::unique_ptr<T>, std::less<>>& table = [] () -> auto& {
            static std::map<std::string, std::unique_ptr<T>, std::less<>> created;
            ClearFunctions().push_back([] { created.clear(); });
            return created;
        }();
        return table;
    }
    static std::vector<std::function<void()>>& ClearFunctions();
};

// Builds a template in the active scene (under `parent` when given). Its components are injected from the
// scene's container before they wake.
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
