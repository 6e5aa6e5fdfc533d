#pragma once

namespace quarnel {

/// Source includes open at the same time at most. An include statement in a
/// file that is already this deep is refused with IncludesTooDeep.
constexpr int maxIncludeDepth = 16;

}  // namespace quarnel
