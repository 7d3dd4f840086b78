# desktop_title.py: the desktop game's title panel as it shows on a virtual X
# display, the picture the page's must match.
import os
import subprocess
import tempfile

from page_session import Picture, check, wait_until


def desktop_title_panel(game):
    """Starts the desktop game under Xvfb and returns its client area once
    the title panel has been drawn there."""
    with tempfile.TemporaryDirectory(prefix="mokepi-xvfb-") as folder:
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                                 "-screen", "0", "1024x768x24"], pass_fds=[write_end],
                                stderr=subprocess.DEVNULL)
        os.close(write_end)
        game_process = None
        try:
            with os.fdopen(read_end) as display:
                number = display.readline().strip()
            check(number, "Xvfb did not start")
            # The game in the caller's locale; the tools read in C, the
            # caption in UTF-8.
            env = {**os.environ, "DISPLAY": f":{number}", "QT_QPA_PLATFORM": "xcb", "XDG_RUNTIME_DIR": folder}
            game_process = subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            env = {**env, "LC_ALL": "C.UTF-8"}

            def window():
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "もけぴそろえ"],
                                       env=env, capture_output=True, text=True).stdout.split()
                return found[0] if found else None

            window_id = wait_until("the desktop game's window", window)

            def drawn():
                # The panel is drawn once its green title shows and a second
                # picture shows the same.
                pictures = []
                for _ in range(2):
                    try:
                        pictures.append(Picture.from_probe(["--window", window_id], env))
                    except subprocess.CalledProcessError:
                        return None
                same = pictures[0].rgb == pictures[1].rgb
                return pictures[1] if same and pictures[1].count((0, 255, 0)) > 1000 else None

            return wait_until("the desktop game's title panel", drawn)
        finally:
            if game_process:
                game_process.kill()
                game_process.wait()
            xvfb.kill()
            xvfb.wait()
