#pragma once
// EnabledList<T>: the enabled components of one kind, in the order they were enabled, so the
// renderer walks them without searching the scene each frame. The lists are the running engine's.
#include <algorithm>
#include <vector>

#include "platform/render/render_registry.h"

template <typename T>
class EnabledList {
public:
    static const std::vector<T*>& items() { return list(); }
    static void add(T* item) { list().push_back(item); }
    static void remove(T* item) { std::erase(list(), item); }

private:
    static std::vector<T*>& list() { return RenderRegistry::current().enabled<T>(); }
};
