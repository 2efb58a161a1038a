/*
 * Multiplies colour, tint and group alpha together, leaving the stored colour untouched.
 */
#include "platform/ui/graphic.h"

Color Graphic::drawnColor(float alpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
}
