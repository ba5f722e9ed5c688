// libtavrelo.so is linked from the static libraries of the shell, the levels,
// the common mechanics and the engine, taken whole; this file is its root.
// The library's entry, game_native_entry(), is the shell's (see
// engine/application.h).
