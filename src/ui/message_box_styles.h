// Style bits of our own for GenericMessageBox, beside the toolkit's.
#pragma once

// For a Yes/No box whose No leaves everything as it was: Escape and the close
// box answer No there, where a plain Yes/No box takes neither.
constexpr long MESSAGE_ESCAPE_ANSWERS_NO = 0x20000000;
