#pragma once

// Everything the content files name that code builds: the clients' materials and cards, the teeth sets
// and the clients' bodies and faces. Call before loading the content.
class ContentResources {
public:
    // Safe to call again: materials and sprites already there are kept, templates are rebuilt in place.
    static void Register();
};
