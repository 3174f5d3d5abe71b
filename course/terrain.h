// The key colours of the hole pictures. The ball senses the terrain by the exact colour of
// a pixel, the art tool paints the terrain in them and the course checker reads them back;
// plain numbers only, so the tools share them without the window layer.
#pragma once

struct TerrainKey {
    short code;  // what CollissionFlag holds: 1 cup, 2 hazard, 3 tunnel mouth, 45..180 a wall's slope
    unsigned char r, g, b;
};

inline constexpr TerrainKey CupKey{1, 0, 0, 0};
inline constexpr TerrainKey HWallKey{180, 127, 95, 63};  // turns the ball up or down
inline constexpr TerrainKey VWallKey{90, 159, 95, 63};   // turns the ball left or right
inline constexpr TerrainKey Wall135Key{135, 191, 159, 95};
inline constexpr TerrainKey Wall45Key{45, 159, 127, 95};
inline constexpr TerrainKey HazardKey{2, 63, 63, 127};  // water or lava
inline constexpr TerrainKey TunnelKey{3, 63, 95, 63};

// What CollissionFlag and SpecialCol hold where no key colour is under the ball.
inline constexpr short NoContact = 999;

// In the order the sensing tries them.
inline constexpr TerrainKey TerrainKeys[] = {CupKey, HWallKey, VWallKey, Wall135Key, Wall45Key, HazardKey, TunnelKey};
