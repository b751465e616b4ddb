local s = string.rep("ab", 50)
print(s:find("(a)(b)"), s:match("^(%w-)b"), s:gsub("%f[%a]a", "x"))
for w in ("one two"):gmatch("%a+") do print(w) end
print(("x(a)y"):match("%b()"), string.find(s, ".-b$"))
local r = route(network.objects[1].nodes[0], network.objects[1].nodes[3])
print(r.found, #check(), #islands())
error("stop")
