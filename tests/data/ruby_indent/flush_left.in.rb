# Written with no indentation at all: every comment belongs to the code it stands in.
module Store
# what a store keeps
class Model
def save(model)
model.commit
# done with the model
end

def check(value)
if value.nil?
raise ArgumentError
# nothing to check
else
value.validate
# checked
end
end

def kind(value)
case value
when Integer
:number
# integers are numbers
when String
:text
# strings are text
else
:other
# anything else
end
end

def load(path)
File.read(path)
# read it all
rescue Errno::ENOENT
nil
# no file, no model
ensure
close
# always closed
end

def each_part
@parts.each { |part|
yield part
# one part at a time
}
end

def empty
# nothing here yet
end
end
end
