# The places where scripts/setup.sh puts the dependencies it builds, read from
# scripts/deps.env, their one home, so that the shell scripts and the build can
# never disagree. VELMORA_DEPS in the environment moves them all, as it does
# for the scripts.
include_guard(GLOBAL)

get_filename_component(_velmora_deps_env "${CMAKE_CURRENT_LIST_DIR}/../scripts/deps.env" ABSOLUTE)
file(STRINGS "${_velmora_deps_env}" _velmora_deps_lines REGEX "^VELMORA_[A-Z_]+=")
foreach(_line IN LISTS _velmora_deps_lines)
  string(REGEX MATCH "^(VELMORA_[A-Z_]+)=\"(.*)\"$" _matched "${_line}")
  if(NOT _matched)
    message(FATAL_ERROR "scripts/deps.env: cannot read '${_line}'")
  endif()
  set(_name "${CMAKE_MATCH_1}")
  set(_value "${CMAKE_MATCH_2}")
  # "${NAME:-default}": the environment's value, else the default.
  if(_value MATCHES "^\\$\\{([A-Z_]+):-(.*)\\}$")
    if(DEFINED ENV{${CMAKE_MATCH_1}})
      set(_value "$ENV{${CMAKE_MATCH_1}}")
    else()
      set(_value "${CMAKE_MATCH_2}")
    endif()
  endif()
  # "${OTHER}/...": a variable read above.
  string(CONFIGURE "${_value}" _value)
  set(${_name} "${_value}")
endforeach()
