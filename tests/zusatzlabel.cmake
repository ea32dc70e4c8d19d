# Labels beside a test's folder label: a concern whose tests live in several
# folders is run as one (`ctest -L antworten`). A row names the label, the
# test program and a regular expression of the test names it takes; the
# rows are applied when CTest has read the discovered tests (this script is
# the directory's last test include file), so a test keeps its folder's
# label and every other property.
set(VELMO_ZUSATZLABEL_SKRIPT "${PROJECT_BINARY_DIR}/zusatzlabel_tests.cmake")
set(VELMO_ZUSATZLABEL_INHALT "")
function(velmo_zusatzlabel label ziel muster)
  string(REGEX REPLACE "_tests$" "" ordner "${ziel}")
  string(APPEND VELMO_ZUSATZLABEL_INHALT
    "foreach(t IN LISTS ${ziel}_TESTS)\n"
    "  if(t MATCHES [==[${muster}]==])\n"
    "    list(APPEND \"velmo_label_\${t}\" ${label})\n"
    "    set(\"velmo_ordner_\${t}\" ${ordner})\n"
    "    list(APPEND velmo_gelabelt \"\${t}\")\n"
    "  endif()\n"
    "endforeach()\n")
  set(VELMO_ZUSATZLABEL_INHALT "${VELMO_ZUSATZLABEL_INHALT}" PARENT_SCOPE)
endfunction()

# A piece of work across the layers: every test whose name holds the marker
# (VELMO_TESTMARKEN in the top CMakeLists.txt).
get_property(velmo_markenlabel GLOBAL PROPERTY VELMO_MARKENLABEL)
foreach(m IN LISTS velmo_markenlabel)
  string(REPLACE "|" ";" mp "${m}")
  list(GET mp 0 label)
  list(GET mp 1 ziel)
  list(GET mp 2 marke)
  velmo_zusatzlabel(${label} ${ziel} "${marke}")
endforeach()

# Every other answer keeps the user's work.
velmo_zusatzlabel(antworten frame_tests "^(Antwort|AndereAntwort|ZweitStart)")
velmo_zusatzlabel(antworten project_tests "^(Antwort|ProjNeuTest[.](ATemplateProject|NewFolderTakesTheTemplateFiles))")
velmo_zusatzlabel(antworten lists_tests "^Antwort")
velmo_zusatzlabel(antworten editdlg_tests "^Antwort")
velmo_zusatzlabel(antworten platform_tests "^LokalTest[.]AHeldAnswer")

# The longest tests start first: a fresh build has no times of earlier runs,
# and CTest would start its tests in the order they are declared, some of the
# longest among the last, leaving a core idle while they end. (The everyday
# circuits and the desktop runs are marked where they are declared.)
function(velmo_zuerst ziel muster)
  string(APPEND VELMO_ZUSATZLABEL_INHALT
    "foreach(t IN LISTS ${ziel}_TESTS)\n"
    "  if(t MATCHES [==[${muster}]==])\n"
    "    set_tests_properties(\"\${t}\" PROPERTIES COST 100)\n"
    "  endif()\n"
    "endforeach()\n")
  set(VELMO_ZUSATZLABEL_INHALT "${VELMO_ZUSATZLABEL_INHALT}" PARENT_SCOPE)
endfunction()
velmo_zuerst(frame_tests "^(Kreuz[.]Every|ErreichWeg[.]Every|AblehnungLauf[.]|AndereAntwortDialoge[.]|AntwortFelder[.]|OhneBenutzer[.]EachRefusal)")
velmo_zuerst(platform_tests "^(GdiText[.](Widest|CellRatio|CellHeightSteps)|GdiRobust[.])")

string(APPEND VELMO_ZUSATZLABEL_INHALT
  "if(velmo_gelabelt)\n"
  "  list(REMOVE_DUPLICATES velmo_gelabelt)\n"
  "endif()\n"
  "foreach(t IN LISTS velmo_gelabelt)\n"
  "  set_tests_properties(\"\${t}\" PROPERTIES LABELS \"\${velmo_ordner_\${t}};\${velmo_label_\${t}}\")\n"
  "endforeach()\n")
file(WRITE "${VELMO_ZUSATZLABEL_SKRIPT}" "${VELMO_ZUSATZLABEL_INHALT}")
set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${VELMO_ZUSATZLABEL_SKRIPT}")
