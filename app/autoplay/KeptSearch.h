#pragma once
// The components of one type in the scene, as a search over every object found them, searched
// again only once a component has been attached anywhere: the street holds thousands of
// objects and the autoplay looks every frame. Answers as a fresh search of the active ones would.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace lurch::app::autoplay {

template <class T> class KeptSearch {
public:
    std::vector<T*> Find(const engine::core::Runtime& runtime) {
        if (!searched || attachedAtSearch != runtime.ComponentsAttached()) {
            found.clear();
            for (T* t : runtime.FindObjectsOfType<T>(true)) found.emplace_back(t);
            attachedAtSearch = runtime.ComponentsAttached();
            searched = true;
        }
        std::vector<T*> out;
        for (const auto& ref : found)
            if (T* t = ref.Get(); t && !t->IsDestroyPending() && !t->GetSceneObject().IsDestroyPending() &&
                                  t->GetSceneObject().ActiveInHierarchy())
                out.push_back(t);
        return out;
    }
    void Forget() {
        found.clear();
        searched = false;
    }

private:
    std::vector<engine::core::Ref<T>> found;
    std::uint64_t attachedAtSearch = 0;
    bool searched = false;
};

} // namespace lurch::app::autoplay
