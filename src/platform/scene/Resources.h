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
    // Makes what every build of the template shares and would make at its first build (meshes, say), so
    // that the first build need not; empty when there is nothing of the kind. Building needs it not.
    std::function<void()> prepare;

    // The trace names a template by its name.
    void WriteTrace(std::string& out) const { WriteTraceString(out, name); }
};

// The app's resources by name: object templates, and shared objects that code builds once (materials,
// sprites, meshes) for templates and records to refer to.
class Resources {
public:
    static void Register(std::string name, std::function<void(GameObject& root)> build,
                         std::function<void()> prepare = {});
    // nullptr when no template has that name.
    static const Template* Load(std::string_view name);
    // As Load and Find, for what the caller cannot do without: a miss logs an error naming the kind and
    // the name, so that a renamed resource shows in the log rather than as a silent gap.
    static const Template* LoadRequired(std::string_view name);
    template <class T>
    static T* FindRequired(std::string_view name, std::string_view kind) {
        T* found = Find<T>(name);
        if (found == nullptr) ReportMissing(kind, name);
        return found;
    }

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
    static void ReportMissing(std::string_view kind, std::string_view name);
};

// Builds a template in the active scene (under `parent` when given). Its components are injected from the
// scene's container before they wake.
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
