#pragma once

#include <functional>
#include <string>
#include <string_view>

class GameObject;
class Transform;

// An object template: a named builder that fills a fresh root object with its children and components.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

// Templates registered by name, as the app's resources.
class Resources {
public:
    static void Register(std::string name, std::function<void(GameObject& root)> build);
    // nullptr when no template has that name.
    static const Template* Load(std::string_view name);
    static void Clear();
};

// Builds a template in the active scene (under `parent` when given). Its components are injected from the
// scene's container before they wake.
GameObject& Instantiate(const Template& original, Transform* parent = nullptr);
