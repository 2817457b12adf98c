// The GPU's copies of resources (meshes, textures), found by the resource
// they were made from. The address of a resource that has gone can come back
// for a new one, so each copy keeps a weak hold on its own and is made again
// when that is not the one asked for. Finding a copy allocates nothing.
#pragma once

#include <memory>
#include <unordered_map>

namespace platform::gl {

template <class Resource, class Copy>
class CopiesByResource {
public:
    // The copy made from `resource`; `found` false when there is none yet,
    // and then the caller makes it in the place returned. A copy left there
    // by a resource that has gone is first let go with `release`.
    template <class Release>
    Copy& copyOf(const std::shared_ptr<Resource>& resource, bool& found, Release&& release) {
        auto [it, added] = entries_.try_emplace(resource.get());
        Entry& e = it->second;
        found = !added && e.owner.lock() == resource;
        if (found) return e.copy;
        if (!added) release(e.copy);
        e.owner = resource;
        e.copy = Copy{};
        return e.copy;
    }
    // Lets go of the copies whose resources have gone.
    template <class Release>
    void collectGarbage(Release&& release) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.owner.expired()) {
                release(it->second.copy);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    template <class Release>
    void clear(Release&& release) {
        for (auto& [resource, e] : entries_) release(e.copy);
        entries_.clear();
    }

private:
    struct Entry {
        std::weak_ptr<Resource> owner;
        Copy copy;
    };
    std::unordered_map<const Resource*, Entry> entries_;
};

}  // namespace platform::gl
