#pragma once
// GpuSlot: where a backend keeps the GPU copy of a mesh, texture or render target. The data types
// own the slot but never look inside; a copied object starts with an empty slot, so two objects
// never share GPU buffers.
#include <cstdint>
#include <memory>

struct GpuResource {
    virtual ~GpuResource() = default;
    uint64_t backendId = 0;        // the backend (GL context) that made it
    uint64_t uploadedVersion = 0;  // the data version it holds
};

class GpuSlot {
public:
    GpuSlot() = default;
    GpuSlot(const GpuSlot&) {}
    GpuSlot& operator=(const GpuSlot&) {
        resource.reset();
        return *this;
    }
    GpuSlot(GpuSlot&&) noexcept = default;
    GpuSlot& operator=(GpuSlot&&) noexcept = default;

    std::unique_ptr<GpuResource> resource;
};
