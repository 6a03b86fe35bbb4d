# Sourced by the session wrappers before their desktop starts.
# X servers put their sockets in /tmp/.X11-unix, which the system makes at
# boot: owned by root, writable by every user, sticky. On a machine that has
# never run an X server the first desktop makes it as it likes, and the next
# one fails: KWin 6 starts no Xwayland without it, and GNOME Shell makes it
# writable by root alone, so a desktop run as another user (sway, labwc)
# cannot put its socket there. So it is made, or mended, as the system would.
if [ "$(id -u)" = 0 ]; then
    mkdir -p /tmp/.X11-unix && chown root:root /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
elif [ ! -d /tmp/.X11-unix ]; then
    mkdir -m 1777 /tmp/.X11-unix
fi
