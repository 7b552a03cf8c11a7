#pragma once

// The program's own pictures, drawn as SVG so that they stay crisp at any scale.

#include <wx/bmpbndl.h>
#include <wx/vector.h>

/// The toolbar picture (16 x 15) of a command of the toolbar, or an empty bundle for any other.
wxBitmapBundle ToolbarIcon(int commandId);

/// The nine pictures of the result trees and the docking tabs (16 x 16), by index:
/// 0 hierarchy symbol, 1 letter F in a red frame (document), 2 letter G on a page, 3 blue book
/// (phrase in the thesaurus), 4 red book (new phrase), 5 blue cross (excluded phrase), 6 letter U in
/// a red frame (user group), 7 letter S in a red frame (system group), 8 empty.
wxVector<wxBitmapBundle> TreeImages();

/// The pictures of the concept hierarchy and the tables of contents (16 x 16), by index: 0 a concept
/// with narrower ones (and the root), 3 a concept without; 1 and 2 are empty.
wxVector<wxBitmapBundle> HierarchyImages();

/// The program's own icon for the window and the desktop (scales from 16 to 256).
wxBitmapBundle ProgramIcon();
