// The translation unit whose compile makes the precompiled header every
// test program shares (CMakeLists.txt, velmo_test_pch); nothing of its own.
