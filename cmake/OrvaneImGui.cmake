# Dear ImGui from third_party/imgui, fetched by dev/setup. We need the 1.92 series (font atlas
# and scaling as the launcher uses them) and the Win32 and DX11 backends for the Windows build.
set(ORVANE_IMGUI_DIR "${CMAKE_SOURCE_DIR}/third_party/imgui" CACHE PATH "Dear ImGui sources")
set(_imgui_header "${ORVANE_IMGUI_DIR}/imgui.h")
if(NOT EXISTS "${_imgui_header}")
  message(FATAL_ERROR "Dear ImGui was not found in ${ORVANE_IMGUI_DIR}. Run dev/setup to fetch it.")
endif()
file(STRINGS "${_imgui_header}" _imgui_num REGEX "^#define IMGUI_VERSION_NUM +[0-9]+")
string(REGEX MATCH "[0-9]+$" _imgui_num "${_imgui_num}")
if(NOT _imgui_num OR _imgui_num LESS 19220)
  message(FATAL_ERROR "Dear ImGui in ${ORVANE_IMGUI_DIR} is too old (IMGUI_VERSION_NUM ${_imgui_num}); "
    "Orvane needs 1.92.2 or newer. Delete that folder and run dev/setup again.")
endif()

add_library(imgui STATIC
  "${ORVANE_IMGUI_DIR}/imgui.cpp"
  "${ORVANE_IMGUI_DIR}/imgui_draw.cpp"
  "${ORVANE_IMGUI_DIR}/imgui_tables.cpp"
  "${ORVANE_IMGUI_DIR}/imgui_widgets.cpp")
target_include_directories(imgui SYSTEM PUBLIC "${ORVANE_IMGUI_DIR}")
target_compile_definitions(imgui PUBLIC IMGUI_DISABLE_OBSOLETE_FUNCTIONS)

if(WIN32)
  add_library(imgui_backends STATIC
    "${ORVANE_IMGUI_DIR}/backends/imgui_impl_win32.cpp"
    "${ORVANE_IMGUI_DIR}/backends/imgui_impl_dx11.cpp")
  target_include_directories(imgui_backends SYSTEM PUBLIC "${ORVANE_IMGUI_DIR}/backends")
  target_link_libraries(imgui_backends PUBLIC imgui d3d11 dxgi d3dcompiler dwmapi)
  # The launcher reads the controller itself (launcher/app/gamepad_win32.h) and keeps XInput loaded
  # for the life of the process. The backend's own reading would free XInput at shutdown while
  # XInput's thread may still run in it: under Wine that thread then faulted in the unloaded code
  # and the launcher ended with an access violation instead of 0.
  target_compile_definitions(imgui_backends PRIVATE IMGUI_IMPL_WIN32_DISABLE_GAMEPAD)
endif()
