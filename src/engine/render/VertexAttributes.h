#pragma once

namespace engine {

/// The slots in which the renderer hands the fields of a Vertex to every program.
enum class Attribute : unsigned { Position, Color, TexCoord, Depth };

} // namespace engine
