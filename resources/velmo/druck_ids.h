// Control ids of the abort dialog of a print job, anw_lpt: the one place
// both its script (druck.rc) and its code (output/druck.cpp) take them
// from. Only #define lines and comments: the resource parser reads this
// file too. Its Cancel button is the system's 2.
#define ANW_LPT_LAEUFT 4000
#define ANW_LPT_WAS 4001  // what is being printed
