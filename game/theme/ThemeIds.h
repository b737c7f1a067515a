// The two art themes: the number the settings store under "setting_selected_theme" and the
// prefix that themed frame, file and animation names carry. The base theme has id 0 and the
// doodle prefix; the doodle art is also the fallback of every themed frame lookup.
#pragma once

inline constexpr int kThemeIdBase = 0;
inline constexpr int kThemeIdDoodle = 1;
inline constexpr int kThemeIdFactory = 2;

inline constexpr const char* kThemePrefixDoodle = "doodle";
inline constexpr const char* kThemePrefixFactory = "factory";
