"""Debian's nginx and Apache serving a folder on 127.0.0.1, each started
with a configuration of its own: with the servers' default caching (no
Cache-Control, only Last-Modified and ETag), or with the headers that
docs/web.md recommends."""

import os
import shutil
import socket
import subprocess
import tempfile

from desktop import wait_for

# The program's files, whose names carry their contents' hash.
HASHED = r"\.[0-9a-f]{16}\.(js|wasm)$"
FOR_GOOD = "public, max-age=31536000, immutable"

NGINX = """load_module /usr/lib/nginx/modules/ngx_http_brotli_static_module.so;
worker_processes 1;
error_log {folder}/error.log;
pid {folder}/nginx.pid;
events {{}}
http {{
    include /etc/nginx/mime.types;
    types {{ application/wasm wasm; application/manifest+json webmanifest; }}
    access_log off;
    client_body_temp_path {folder}/body;
    proxy_temp_path {folder}/proxy;
    fastcgi_temp_path {folder}/fastcgi;
    uwsgi_temp_path {folder}/uwsgi;
    scgi_temp_path {folder}/scgi;
    server {{
        listen 127.0.0.1:{port};
        root {site};
        gzip_static on;
        brotli_static on;
{caching}
    }}
}}
"""
NGINX_RECOMMENDED = f"""        location ~ "{HASHED}" {{ add_header Cache-Control "{FOR_GOOD}"; }}
        location / {{ add_header Cache-Control no-cache; }}"""

APACHE = """ServerRoot {folder}
ServerName 127.0.0.1
Listen 127.0.0.1:{port}
PidFile {folder}/apache.pid
ErrorLog {folder}/error.log
Mutex file:{folder}
LoadModule mpm_event_module /usr/lib/apache2/modules/mod_mpm_event.so
LoadModule authz_core_module /usr/lib/apache2/modules/mod_authz_core.so
LoadModule mime_module /usr/lib/apache2/modules/mod_mime.so
LoadModule dir_module /usr/lib/apache2/modules/mod_dir.so
LoadModule headers_module /usr/lib/apache2/modules/mod_headers.so
{user}
TypesConfig /etc/mime.types
AddType application/wasm .wasm
AddType application/manifest+json .webmanifest
DocumentRoot {site}
DirectoryIndex index.html
<Directory {site}>
    Require all granted
</Directory>
{caching}
"""
APACHE_RECOMMENDED = f"""Header set Cache-Control no-cache
<FilesMatch "{HASHED}">
    Header set Cache-Control "{FOR_GOOD}"
</FilesMatch>"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebServer:
    """Serves the folder at http://127.0.0.1:port/; recommended gives the
    headers docs/web.md names, else the server's defaults."""
    name = None

    def __init__(self, site, recommended=False):
        self.folder = tempfile.mkdtemp(prefix=f"tarvelin-{self.name}-")
        self.port = free_port()
        # As root, both serve as another user, who then must read the folder.
        if os.geteuid() == 0:
            readable(os.path.abspath(site))
        self.process = self.start(os.path.abspath(site), recommended)
        wait_for(self.name, self.answers, 10, process=self.process)

    def answers(self):
        with socket.socket() as probe:
            return probe.connect_ex(("127.0.0.1", self.port)) == 0

    def url(self, path=""):
        return f"http://127.0.0.1:{self.port}/{path}"

    def close(self):
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.folder)


class Nginx(WebServer):
    name = "nginx"

    def start(self, site, recommended):
        config = os.path.join(self.folder, "nginx.conf")
        with open(config, "w") as written:
            written.write(NGINX.format(folder=self.folder, port=self.port, site=site,
                                       caching=NGINX_RECOMMENDED if recommended else ""))
        return subprocess.Popen(["nginx", "-p", self.folder, "-c", config, "-g", "daemon off;"],
                                stderr=subprocess.DEVNULL)


class Apache(WebServer):
    name = "apache"

    def start(self, site, recommended):
        user = "User www-data\nGroup www-data" if os.geteuid() == 0 else ""
        config = os.path.join(self.folder, "apache.conf")
        with open(config, "w") as written:
            written.write(APACHE.format(folder=self.folder, port=self.port, site=site, user=user,
                                        caching=APACHE_RECOMMENDED if recommended else ""))
        return subprocess.Popen(["/usr/sbin/apache2", "-f", config, "-DFOREGROUND"], stderr=subprocess.DEVNULL)


def readable(site):
    """Opens the folders down to the site to others, as a web root is."""
    path = site
    while path != "/":
        os.chmod(path, os.stat(path).st_mode | 0o005)
        path = os.path.dirname(path)
