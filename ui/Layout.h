#pragma once

// The main window as designed: every position, size, caption and tab order in one place, in
// pixels at 96 DPI (the toolkit scales them). Windows' outer frame; controls within the client
// area below the menu bar. Each control's entry bears the control's name in Unit1.h, the
// window's contract (`Edit1`, `LabelCap`...), so that a design and its control read as one.

#include "toolkit/Geometry.h"

#include <string_view>

namespace quillmark::ui::layout {

struct TControlLayout {
    toolkit::TBounds Bounds;
    int TabOrder = -1; // -1: not a tab stop
};

inline constexpr std::string_view FormName = "Sysstat2_Main_Form";
inline constexpr std::string_view FormCaption = "Quillmark";
inline constexpr toolkit::TBounds FormBounds{232, 158, 696, 480};
inline constexpr toolkit::TFont FormFont{"MS Sans Serif", -11};

inline constexpr TControlLayout LabelCap{{160, 48, 141, 26}};
inline constexpr TControlLayout Label2{{152, 184, 44, 13}};
inline constexpr TControlLayout Edit1{{312, 48, 121, 21}, 0};
inline constexpr TControlLayout Button1{{312, 104, 75, 25}, 1};
inline constexpr TControlLayout ListBox1{{152, 200, 514, 161}, 2};
inline constexpr TControlLayout RadioGroup1{{8, 40, 137, 145}, 3};

inline constexpr int ListItemHeight = 13;

inline constexpr std::string_view Label2Caption = "Meaning:";
inline constexpr std::string_view Button1Caption = "Description";
inline constexpr std::string_view RadioGroup1Caption = "Bitmask columns";

inline constexpr std::string_view File1Caption = "&File";
inline constexpr std::string_view Exit1Caption = "E&xit";
inline constexpr std::string_view About1Caption = "&Help";
inline constexpr std::string_view About2Caption = "&About";

} // namespace quillmark::ui::layout
