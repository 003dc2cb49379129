# The name a program's file is served under: its own with the first 16 hex
# digits of its contents' SHA-256 before the extension (tarvelin.3f2a….wasm).
# The page asks for it by that name and the worker keeps it so: a browser
# may keep it for good, and a release switches from one name to the next.
function(tarvelin_served_name path out)
    get_filename_component(name ${path} NAME)
    string(REGEX MATCH "\\.[^.]+$" extension ${name})
    string(REGEX REPLACE "\\.[^.]+$" "" stem ${name})
    file(SHA256 ${path} hash)
    string(SUBSTRING ${hash} 0 16 hash)
    set(${out} ${stem}.${hash}${extension} PARENT_SCOPE)
endfunction()
