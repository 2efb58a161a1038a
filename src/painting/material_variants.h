#pragma once
// MaterialVariants: the copies of one base material that differ in one value (a target colour, a
// picture), made once and shared, so that every tile showing the same variant draws with the
// same material and stays in one instanced draw.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/render/material.h"

class MaterialVariants {
public:
    explicit MaterialVariants(std::shared_ptr<Material> base) : base_(std::move(base)) {}

    // The variant for `key`; `configure` shapes a new copy of the base the first time.
    std::shared_ptr<Material> get(uint64_t key, const std::function<void(Material&)>& configure);
    const Material& base() const { return *base_; }
    size_t size() const { return variants_.size(); }

private:
    std::shared_ptr<Material> base_;
    std::map<uint64_t, std::shared_ptr<Material>> variants_;
};
