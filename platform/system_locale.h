#pragma once
// The user's decimal separator as the desktop knows it. Qt reads the locale
// from LC_ALL, LC_NUMERIC and LANG and knows every locale by itself, so a
// Polish desktop gets its comma even where the C library's Polish locale is
// not generated. The number texts stay free of Qt: the window passes this
// character in.

// The separator of Qt's system locale; ',' when it is not a single
// character of the basic Latin range (as U+066B).
char SystemDecimalSeparator();
