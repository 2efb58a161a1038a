/*
 * Hands out one stored copy per key: operator[] inserts null for a new key, which get() then
 * fills.
 */
#include "painting/material_variants.h"

std::shared_ptr<Material> MaterialVariants::get(uint64_t key,
                                                const std::function<void(Material&)>& configure) {
    auto& variant = variants_[key];
    if (!variant) {
        variant = std::make_shared<Material>(*base_);
        configure(*variant);
    }
    return variant;
}
