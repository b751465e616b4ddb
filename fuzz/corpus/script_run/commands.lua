selection.nodes = {network.objects[1].nodes[0]}
local copied = assert(command("copy"))
assert(command("paste", {at = {x = 100, y = 50}}))
assert(command("modify", {set = {speed = 2, spawn_rate = 0.25}}))
assert(command("select-connected"))
print(command("join-near-ends"))
command("duplicate")
command("delete")
command("paste-in-place", {text = copied.text})
for name in pairs(commands) do print(name) end
