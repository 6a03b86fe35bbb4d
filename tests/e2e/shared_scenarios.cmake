# The scenarios played both against the X11 program (tests/e2e) and against
# the Windows program under Wine (tests/windows), written once:
# pelvoran_shared_scenarios(FN) calls FN(NAME SCENARIO [XVFB ARGS...]) for
# each, SCENARIO in tests/e2e/scenarios, ARGS for with-xvfb.
function(pelvoran_shared_scenarios fn)
    cmake_language(CALL ${fn} startup startup.scn)
    cmake_language(CALL ${fn} pointer_path pointer_path.scn)
    cmake_language(CALL ${fn} clicks clicks.scn)
    cmake_language(CALL ${fn} pin pin.scn)
    cmake_language(CALL ${fn} close close.scn)
    # Dragged by the caption bar (under Wine, the one Wine draws): ticks go on
    # during the move.
    cmake_language(CALL ${fn} drag drag.scn)
    # The pointer on a second X screen cannot be read (XQueryPointer, and
    # GetCursorPos under Wine, fail).
    cmake_language(CALL ${fn} cursor_failure second_screen.scn XVFB --screens 2)
    cmake_language(CALL ${fn} pointer_away pointer_away.scn XVFB --screens 2)
endfunction()
