# Precompiled headers: the standard library headers most files include, parsed once per
# library instead of once per file. The sanitizer build, which compiles the whole game a second
# time in ./test.sh, switches them on; the others compile every file on its own, so that a
# missing include still breaks the build there.
option(GILLWICK_PRECOMPILED_HEADERS "Parse the common headers once per library" OFF)

set(GILLWICK_COMMON_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <utility> <vector>)

# Gives the target the common headers precompiled, with extra ones of its own when given.
function(gillwick_precompile target)
  if(GILLWICK_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${GILLWICK_COMMON_HEADERS} ${ARGN})
  endif()
endfunction()
