# The real program in compositor sessions, played by the end-to-end driver
# with the pointer moved through the compositor: written once, run on the
# host's desktops (tests/wayland) and on today's in the lab's root
# (tests/lab), where every command runs through the lab's in-root.
#
# pelvoran_wayland_sessions(PREFIX LABEL BINARY_DIR [KWIN] [GNOME] [IN CMD...])
# adds PREFIX.<name> tests labelled LABEL, with their folders under
# BINARY_DIR; KWIN, GNOME and WLROOTS (sway and labwc) say which desktops
# are there; IN is put before
# every command. Each test runs alone: the compositors pick their X display
# themselves, outside the -displayfd handshake of the Xvfb runs.
function(pelvoran_wayland_sessions prefix label bindir)
    cmake_parse_arguments(S "KWIN;GNOME;WLROOTS" "" "IN" ${ARGN})
    set(here ${PROJECT_SOURCE_DIR}/tests/wayland)
    # The extension's bus names, for the tests that call it themselves.
    include(${PROJECT_SOURCE_DIR}/ui/platform/wayland_pointer/pointer_names.cmake)
    pelvoran_pointer_names()
    set(scenarios ${here}/scenarios)
    set(with_kwin ${here}/with-kwin)
    set(with_gnome ${here}/with-gnome)
    set(kwin_pointer PELVORAN_E2E_POINTER=$<TARGET_FILE:pelvoran-kwin-pointer>)
    # _pelvoran_session_e2e(NAME [SCENARIO FILE] SESSION... ENV...): a scenario (the desktop
    # path unless given) through the driver in a session, its positions in
    # the compositor's logical pixels; ENV names the pointer helper.
    function(_pelvoran_session_e2e name)
        cmake_parse_arguments(W "" "SCENARIO" "SESSION;ENV" ${ARGN})
        if(NOT W_SCENARIO)
            set(W_SCENARIO desktop_path.scn)
        endif()
        set(dir ${bindir}/${name})
        file(MAKE_DIRECTORY ${dir})
        add_test(NAME ${prefix}.${name}
            COMMAND ${S_IN} ${CMAKE_COMMAND} -E env ${W_ENV} ${W_SESSION}
                $<TARGET_FILE:pelvoran-e2e> --logical --out ${dir}
                $<TARGET_FILE:HLV_Pelvoran> ${scenarios}/${W_SCENARIO}
            WORKING_DIRECTORY ${dir})
        set_tests_properties(${prefix}.${name} PROPERTIES LABELS ${label} TIMEOUT 180 RUN_SERIAL TRUE)
    endfunction()
    # _pelvoran_session_other(NAME COMMAND...): a session test of its own.
    function(_pelvoran_session_other name)
        add_test(NAME ${prefix}.${name} COMMAND ${S_IN} ${ARGN})
        set_tests_properties(${prefix}.${name} PROPERTIES LABELS ${label} TIMEOUT 180 RUN_SERIAL TRUE)
    endfunction()

    if(S_KWIN)
        _pelvoran_session_e2e(kwin SESSION ${with_kwin} ENV ${kwin_pointer})
        # The same logical path at each scale: the centimetres match (the
        # driver compares them with the path's at scale 1). KWin 6 gives X
        # programs a screen in physical pixels unless told to scale them
        # itself; KWin 5 always scales them.
        _pelvoran_session_e2e(kwin_scale_1_5 SESSION ${with_kwin} --scale 1.5 ENV ${kwin_pointer})
        _pelvoran_session_e2e(kwin_scale_2 SESSION ${with_kwin} --scale 2 ENV ${kwin_pointer})
        _pelvoran_session_e2e(kwin_scale_2_by_kwin SESSION ${with_kwin} --scale 2 --x11-scaled-by-kwin
            ENV ${kwin_pointer})
        # The sampler sleeps while the pointer rests between bursts of motion.
        _pelvoran_session_e2e(kwin_rests SCENARIO kwin_rests.scn SESSION ${with_kwin} ENV ${kwin_pointer})
        # Moves just before the sampler's grid points while it sleeps, watched
        # on the bus: sampled at those points, counted as the never-sleeping
        # replay counts them.
        _pelvoran_session_other(kwin_grid_wake ${with_kwin} ${here}/kwin_grid_wake.py
            $<TARGET_FILE:HLV_Pelvoran> $<TARGET_FILE:pelvoran-kwin-pointer>)
        # A second program beside the first, killed midway, leaves its counts alone.
        _pelvoran_session_e2e(kwin_two SESSION ${with_kwin} ${here}/beside-another.sh $<TARGET_FILE:HLV_Pelvoran>
            ENV ${kwin_pointer})
        # Hyprland cannot start here: KWin's Xwayland carries the window and a
        # stand-in for Hyprland's socket the pointer (asked before KWin).
        _pelvoran_session_e2e(hyprland SESSION ${with_kwin}
            ENV HYPRLAND_INSTANCE_SIGNATURE=pelvoran-test
                PELVORAN_E2E_POINTER=$<TARGET_FILE:pelvoran-fake-hyprland>)
        _pelvoran_session_other(kwin_script ${with_kwin} ${here}/kwin-script.sh $<TARGET_FILE:HLV_Pelvoran>
            $<TARGET_FILE:pelvoran-kwin-pointer>)
    endif()
    if(S_GNOME)
        # The extension as the build makes it, in the form this shell loads,
        # switched on before the shell starts.
        set(forms ${PROJECT_BINARY_DIR}/window/gnome-extension)
        _pelvoran_session_e2e(gnome SESSION ${with_gnome} --extension ${forms}
            ENV PELVORAN_E2E_POINTER=${here}/gnome_pointer.py)
        # The sampler sleeps while the pointer rests between bursts of motion:
        # the extension tells the program of the first move.
        _pelvoran_session_e2e(gnome_rests SCENARIO gnome_rests.scn SESSION ${with_gnome}
            --extension ${forms} ENV PELVORAN_E2E_POINTER=${here}/gnome_pointer.py)
        # The same while another program asks the extension for the pointer
        # and to watch for its moves: it is refused every time, and the
        # program's counts stay exact.
        _pelvoran_session_e2e(gnome_foreign SESSION ${with_gnome} --extension ${forms}
                ${here}/foreign-caller.sh ${kPointerObjectPath} ${kPointerInterface}
                ${kGnomePositionMethod} ${kGnomeWatchMethod}
            ENV PELVORAN_E2E_POINTER=${here}/gnome_pointer.py)
        # Without the extension: one notice, and the program runs on.
        _pelvoran_session_other(gnome_notice ${with_gnome} ${here}/one-notice.sh $<TARGET_FILE:HLV_Pelvoran>)
        # What the program says for each state the shell reports of its
        # extension: not installed, switched off, out of date, failed.
        _pelvoran_session_other(gnome_states ${here}/gnome-states.sh ${forms} $<TARGET_FILE:pelvoran-gnome-notice>)
    endif()
    if(S_WLROOTS)
        # The wlroots desktops (sway, labwc): the program counts through
        # cursor capture sessions, the pointer moved by a virtual pointer
        # that is also the seat's pointer. The session runs the driver as
        # an unprivileged user, who gets the test's folder (--user-cwd).
        set(with_wlroots ${here}/with-wlroots)
        set(wlr_pointer PELVORAN_E2E_POINTER=$<TARGET_FILE:pelvoran-wlr-pointer>)
        foreach(desk sway labwc)
            set(session ${with_wlroots} ${desk} --user-cwd)
            _pelvoran_session_e2e(${desk} SESSION ${session} ENV ${wlr_pointer})
            # The sampler sleeps while the pointer rests: nothing wakes it.
            _pelvoran_session_e2e(${desk}_rests SCENARIO rests_capture.scn SESSION ${session}
                ENV ${wlr_pointer})
            # A path across two outputs side by side.
            _pelvoran_session_e2e(${desk}_two_outputs SCENARIO two_outputs.scn
                SESSION ${session} --outputs 2 ENV ${wlr_pointer})
            # An output taken away and brought back while the program runs.
            _pelvoran_session_e2e(${desk}_outputs_change SCENARIO outputs_change.scn
                SESSION ${session} --outputs 2 ENV ${wlr_pointer})
            # The same logical path at scale 2: the same centimetres.
            _pelvoran_session_e2e(${desk}_scale_2 SESSION ${session} --scale 2 ENV ${wlr_pointer})
        endforeach()
    endif()
    # Every installed GNOME Shell's major is in a list of the extension's.
    add_test(NAME ${prefix}.gnome_shell_versions
        COMMAND ${S_IN} ${here}/shell-versions.sh ${PROJECT_BINARY_DIR}/window/gnome-extension)
    set_tests_properties(${prefix}.gnome_shell_versions PROPERTIES LABELS ${label} TIMEOUT 30)
endfunction()
